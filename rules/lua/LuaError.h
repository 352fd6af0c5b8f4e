#pragma once

#include <stdexcept>
#include <string>

namespace gloomward {

// A chunk failed to compile or run; the message is the interpreter's, with chunk name and line.
class LuaError : public std::runtime_error {
 public:
  explicit LuaError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace gloomward
