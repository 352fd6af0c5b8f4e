#pragma once

namespace gloomward {

// The nearest whole number, an exact half going to the even neighbour (2.5 → 2, 3.5 → 4),
// whatever the floating-point rounding mode of the process.
double RoundHalfToEven(double value);

}  // namespace gloomward
