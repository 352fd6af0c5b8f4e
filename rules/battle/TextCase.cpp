/*
 * Compares names byte by byte, folding A to Z only, whatever the C locale.
 */
#include "rules/battle/TextCase.h"

#include <algorithm>

namespace gloomward {
namespace {

char folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes come first because std::equal reads as many bytes of b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return folded(x) == folded(y); });
}

}  // namespace gloomward
