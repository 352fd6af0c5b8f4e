#pragma once

#include <cstdint>
#include <string>

namespace gloomward {

// A status the scripts keep in a fighter's status list while it lasts.
struct StatusVO {
  std::string type;   // status id, e.g. "poison"
  int32_t value = 0;  // the scripts' own amount for it
};

}  // namespace gloomward
