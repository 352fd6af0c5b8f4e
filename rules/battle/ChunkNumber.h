#pragma once

#include <string>

namespace gloomward {

// A number as chunk text: the double's general form with at most 15 significant digits, "." as
// the decimal point whatever the process locale. A float is widened first, so 0.1f is written
// "0.100000001490116".
std::string ChunkNumber(double value);

}  // namespace gloomward
