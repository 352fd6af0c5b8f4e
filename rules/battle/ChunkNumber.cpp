#include "rules/battle/ChunkNumber.h"

#include <charconv>

namespace gloomward {

std::string ChunkNumber(double value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
  return std::string(text, written.ptr);
}

}  // namespace gloomward
