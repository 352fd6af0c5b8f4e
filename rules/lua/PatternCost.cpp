#include "rules/lua/PatternCost.h"

#include <limits>

namespace gloomward {

namespace {

constexpr double MOST = static_cast<double>(std::numeric_limits<int64_t>::max());

// Where the single-character class starting at `at` ends: ".", "x", "%x" or a set "[...]".
size_t classEnd(std::string_view pattern, size_t at) {
  if (pattern[at] == '%') return at + 2;
  if (pattern[at] != '[') return at + 1;
  size_t next = at + 1;
  if (next < pattern.size() && pattern[next] == '^') ++next;
  // The first character of a set is taken as it is, so "[]]" holds ']'.
  do {
    if (next >= pattern.size()) return pattern.size();
    if (pattern[next++] == '%') ++next;
  } while (next < pattern.size() && pattern[next] != ']');
  return next + 1;
}

}  // namespace

int64_t patternCost(int64_t subjectLength, std::string_view pattern, bool anchorable) {
  const double tries = static_cast<double>(subjectLength) + 1;
  size_t at = 0;
  double starts = tries;
  if (anchorable && !pattern.empty() && pattern[0] == '^') {
    starts = 1;
    at = 1;
  }
  double perStart = 1;
  while (at < pattern.size() && perStart < MOST) {
    const char item = pattern[at];
    if (item == '(' || item == ')') {
      ++at;
      continue;
    }
    if (item == '%' && at + 1 < pattern.size()) {
      const char kind = pattern[at + 1];
      if (kind == 'b') {  // %bxy scans ahead for the balance
        perStart *= tries;
        at += 4;
        continue;
      }
      if (kind == 'f') {  // %f[set], a frontier: no repetition
        at = classEnd(pattern, at + 2);
        continue;
      }
      if (kind >= '0' && kind <= '9') {  // a back-reference compares up to a capture's length
        perStart *= tries;
        at += 2;
        continue;
      }
    }
    at = classEnd(pattern, at);
    if (at < pattern.size()) {
      const char next = pattern[at];
      if (next == '*' || next == '+' || next == '-') {
        perStart *= tries;
        ++at;
      } else if (next == '?') {
        perStart *= 2;
        ++at;
      }
    }
  }
  const double cost = starts * perStart + static_cast<double>(subjectLength) + static_cast<double>(pattern.size());
  return cost >= MOST ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(cost);
}

}  // namespace gloomward
