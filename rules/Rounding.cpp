/*
 * Compares the fraction above the floor with one half; -2.5 has the odd floor -3 and gives -2.
 */
#include "rules/Rounding.h"

#include <cmath>

namespace gloomward {

double RoundHalfToEven(double value) {
  const double below = std::floor(value);
  const double fraction = value - below;
  if (fraction > 0.5) return below + 1;
  if (fraction < 0.5) return below;
  return std::fmod(below, 2) == 0 ? below : below + 1;
}

}  // namespace gloomward
