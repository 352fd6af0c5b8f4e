#pragma once

#include <stdexcept>
#include <string>

namespace gloomward::server {

// Content that does not parse or breaks a rule. The message names the file, the entry (when
// the problem is in one) and what is wrong, for example:
//   Content file "monsters.json", entry id=12: loot names the unknown item "swo-rusti"
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& entry, const std::string& problem);
};

}  // namespace gloomward::server
