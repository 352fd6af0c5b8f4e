/*
 * Draws identifiers and seeds from libsodium's random generator.
 */
#include "server/util/RandomId.h"

#include <sodium.h>
#include <vector>

namespace gloomward::server {

std::string randomHexId(size_t bytes) {
  std::vector<unsigned char> random(bytes);
  randombytes_buf(random.data(), random.size());
  // Two digits a byte plus the terminating zero sodium_bin2hex writes: 12 bytes need 25
  // characters, and pop_back() leaves 24.
  std::string hex(bytes * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), random.data(), random.size());
  hex.pop_back();
  return hex;
}

uint64_t randomSeed() {
  uint64_t seed = 0;
  randombytes_buf(&seed, sizeof seed);
  return seed;
}

}  // namespace gloomward::server
