#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gloomward::server {

// Draws that depend only on what they are drawn for, so every request, every server and every
// restart places the same things in the same quadrant at the same time.
class MapDraws {
 public:
  // Draws for `subject` ("quadrant -12.34x-45.67", "spawn 3 of ..."), as its digest decides.
  explicit MapDraws(std::string_view subject);

  // Next draw in [0, bound); bound > 0.
  uint32_t below(uint32_t bound);
  // Next draw in [low, high].
  int32_t between(int32_t low, int32_t high);

 private:
  uint64_t state_;
};

// 32 hex digits of the subject's digest: an id that differs for every subject.
std::string digestHex(std::string_view subject);

}  // namespace gloomward::server
