/*
 * Turns a subject text into repeatable values: its 16-byte digest either seeds a small generator
 * or is spelled out as an id. Nothing else enters the state, so the same subject with the same
 * order of calls gives the same draws, and an added draw shifts those after it.
 */
#include "server/game/MapDraws.h"

#include <array>
#include <cstring>
#include <sodium.h>

namespace gloomward::server {
namespace {

std::array<unsigned char, 16> digestOf(std::string_view subject) {
  std::array<unsigned char, 16> digest{};
  crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(subject.data()),
                     subject.size(), nullptr, 0);
  return digest;
}

}  // namespace

MapDraws::MapDraws(std::string_view subject) {
  const auto digest = digestOf(subject);
  std::memcpy(&state_, digest.data(), sizeof state_);
}

// splitmix64: a well-mixed sequence from one 64-bit seed.
uint32_t MapDraws::below(uint32_t bound) {
  state_ += 0x9e3779b97f4a7c15ULL;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  return static_cast<uint32_t>(z % bound);
}

int32_t MapDraws::between(int32_t low, int32_t high) {
  // Both ends count, hence the + 1: between(0, 19) asks below(20). A high of low - 1 would make
  // the bound 0.
  return low + static_cast<int32_t>(below(static_cast<uint32_t>(high - low + 1)));
}

std::string digestHex(std::string_view subject) {
  const auto digest = digestOf(subject);
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char byte : digest) {
    hex += DIGITS[byte >> 4];
    hex += DIGITS[byte & 15];
  }
  return hex;
}

}  // namespace gloomward::server
