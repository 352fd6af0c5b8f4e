#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's random numbers, one generator for the process; tests seed it.
class Random {
 public:
  static std::mt19937& generator();
  static void seed(std::uint32_t value) { generator().seed(value); }
};

}  // namespace engine
