#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "rules/lua/PatternCost.h"

namespace gloomward {
namespace {

struct Bound {
  std::string pattern;
  bool anchorable;
  int64_t perStart;  // tries of the backtracking items on a 9-byte subject (10 places each)
  int64_t starts;
};

TEST(PatternCost, countsEveryBacktrackingItemAndOnlyThose) {
  const std::vector<Bound> cases = {
      {"abc", true, 1, 10},          {"^a.-b", true, 10, 1},  // anchored: one start
      {"^a.-b", false, 10, 10},                               // gmatch takes '^' as a character
      {"%s*(%w+)=?", true, 200, 10},                          // '?' tries twice
      {"[*+-]x", true, 1, 10},                                // repetition signs inside a set are characters
      {"[]*]x%*", true, 1, 10},                               // as are a set's leading ']' and an escaped '*'
      {"%b()%1", true, 100, 10},                              // a balance and a back-reference scan ahead
      {"%f[%w]a+", true, 10, 10},                             // a frontier does not repeat
      {"a%", true, 1, 10},                                    // malformed: bounded as far as it reads
  };
  for (const Bound& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(patternCost(9, c.pattern, c.anchorable),
              c.starts * c.perStart + 9 + static_cast<int64_t>(c.pattern.size()));
  }
}

TEST(PatternCost, saturatesInsteadOfOverflowing) {
  std::string pattern;
  for (int i = 0; i < 40; ++i) pattern += ".-";
  EXPECT_EQ(patternCost(4000, pattern, true), std::numeric_limits<int64_t>::max());
}

}  // namespace
}  // namespace gloomward
