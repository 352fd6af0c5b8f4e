/*
 * Seeds the shared generator from std::random_device on the first call.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace engine
