#include "rules/battle/ChunkNumber.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>

namespace gloomward {

namespace {

std::string write(double value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
  return std::string(text, written.ptr);
}

// The general form with a precision is slow to make, and a fight writes the same few step
// values into its chunks thousands of times: the last ones written stay per thread.
struct Recent {
  static constexpr size_t SIZE = 4;
  std::array<uint64_t, SIZE> bits{};
  std::array<std::string, SIZE> texts;
  size_t filled = 0;
  size_t next = 0;
};

}  // namespace

std::string ChunkNumber(double value) {
  thread_local Recent recent;
  const auto bits = std::bit_cast<uint64_t>(value);
  for (size_t i = 0; i < recent.filled; ++i) {
    if (recent.bits[i] == bits) return recent.texts[i];
  }
  std::string text = write(value);
  recent.bits[recent.next] = bits;
  recent.texts[recent.next] = text;
  recent.next = (recent.next + 1) % Recent::SIZE;
  if (recent.filled < Recent::SIZE) ++recent.filled;
  return text;
}

}  // namespace gloomward
