#include "rules/Power.h"

#include <limits>

namespace gloomward {

int32_t PowerOf(const Attr& attr) {
  // One term at a time: the order of the additions decides the last bits before truncation.
  double power = attr.atk * 1.5;
  power += attr.def * 1.4;
  power += attr.hp * 0.5;
  power += attr.agi * 1.4;
  power += attr.magic * 2.0;
  power += attr.dodge * 2.0;
  power += attr.critical * 2.0;
  // Effect code can push members to their limits; a sum past the int32 range is held at its edge.
  constexpr double HIGHEST = std::numeric_limits<int32_t>::max();
  constexpr double LOWEST = std::numeric_limits<int32_t>::min();
  if (power >= HIGHEST) return std::numeric_limits<int32_t>::max();
  if (power <= LOWEST) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(power);
}

}  // namespace gloomward
