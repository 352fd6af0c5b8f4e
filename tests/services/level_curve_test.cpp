/*
 * Checks the rounding helper, the experience curve, the power sum and the map reach, largely
 * through value tables that feed parameterised tests. The curve tests build on one another:
 * GetExpNeed gives the threshold of a level, GetLvFromExp inverts it, and the progress helpers
 * measure between two thresholds. GetLvFromExp takes its cap from the loaded character, so the
 * tests that need a level use the CharWorld fixture and call load() first, except the one that
 * checks the failure.
 */
#include <climits>
#include <gtest/gtest.h>
#include <stdexcept>

#include "CharWorld.h"
#include "model/Attr.h"
#include "rules/Rounding.h"
#include "services/CharLevel.h"
#include "services/CharService.h"

using gloomward::CharService;

namespace {

struct RoundingCase {
  double value;
  double expected;
};

class HalfToEven : public ::testing::TestWithParam<RoundingCase> {};

// The results are whole numbers, so an exact comparison of doubles is enough. Since -0.0 == 0.0,
// the -0.5 row does not pin the sign of the zero.
TEST_P(HalfToEven, roundsToTheNearestAndHalvesToTheEvenNeighbour) {
  EXPECT_EQ(gloomward::RoundHalfToEven(GetParam().value), GetParam().expected) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Rounding, HalfToEven,
                         ::testing::Values(RoundingCase{0.5, 0}, RoundingCase{1.5, 2}, RoundingCase{2.5, 2},
                                           RoundingCase{3.5, 4}, RoundingCase{-0.5, 0}, RoundingCase{-1.5, -2},
                                           RoundingCase{111.375, 111}, RoundingCase{921.875, 922},
                                           RoundingCase{2.4999999, 2}, RoundingCase{20, 20}));

struct NeedCase {
  int32_t lv;
  int64_t need;
};

class ExpNeed : public ::testing::TestWithParam<NeedCase> {};

TEST_P(ExpNeed, followsTheCurve) { EXPECT_EQ(CharService::GetExpNeed(GetParam().lv), GetParam().need); }

// From level 2 up the rows fit lv^3 * (1.625 * lv - 0.75): level 2 gives 8 * 2.5 = 20, level 3
// gives 27 * 4.125 = 111.375, rounded to 111. Level 1 would come to 0.875 that way but has to need
// 0, as do zero and negative levels.
INSTANTIATE_TEST_SUITE_P(Curve, ExpNeed,
                         ::testing::Values(NeedCase{-3, 0}, NeedCase{0, 0}, NeedCase{1, 0}, NeedCase{2, 20},
                                           NeedCase{3, 111}, NeedCase{4, 368}, NeedCase{5, 922}, NeedCase{6, 1944},
                                           NeedCase{10, 15500},
                                           // past what an int32 holds
                                           NeedCase{200, 2'594'000'000}));

struct LevelCase {
  int32_t exp;
  int32_t maxLevel;
  int32_t lv;
};

// CharWorld is already a test fixture, so only the parameter interface is mixed in; TestWithParam
// would bring a second testing::Test base.
class LevelFromExp : public CharWorld, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelFromExp, isTheHighestCoveredLevelUnderTheCap) {
  gloomward::PlayerChar character = hero();
  character.maxLevel = GetParam().maxLevel;
  load(character);
  EXPECT_EQ(CharService::GetLvFromExp(GetParam().exp), GetParam().lv)
      << "exp " << GetParam().exp << ", cap " << GetParam().maxLevel;
}

// A threshold belongs to the level it opens: 110 is still level 2, 111 is level 3. Negative
// experience stays at level 1, and the cap wins over any surplus. With the cap out of the way,
// INT32_MAX ends at 190, because level 191 needs more than an int32 can hold; the search has to
// compare in 64 bits.
INSTANTIATE_TEST_SUITE_P(Curve, LevelFromExp,
                         ::testing::Values(LevelCase{0, 50, 1}, LevelCase{-40, 50, 1}, LevelCase{19, 50, 1},
                                           LevelCase{20, 50, 2}, LevelCase{110, 50, 2}, LevelCase{111, 50, 3},
                                           LevelCase{15499, 50, 9}, LevelCase{15500, 50, 10}, LevelCase{20, 2, 2},
                                           LevelCase{1'000'000, 2, 2}, LevelCase{INT32_MAX, 50, 50},
                                           LevelCase{INT32_MAX, INT32_MAX, 190}));

}  // namespace

namespace {

// With 150 experience, 150 - 111 = 39 is the progress inside level 3 and 368 - 111 = 257 the full
// width of that level, not what is still missing. GetNext returns the absolute threshold.
TEST_F(CharWorld, levelProgressIsMeasuredFromTheCurrentLevel) {
  gloomward::PlayerChar& character = load([] {
    gloomward::PlayerChar c = hero();
    c.exp = 150;  // level 3 (111) on the way to level 4 (368)
    return c;
  }());
  EXPECT_EQ(gloomward::GetLv(character), 3);
  EXPECT_EQ(gloomward::GetExpCurrentLv(character), 39);
  EXPECT_EQ(gloomward::GetNeedToNextLv(character), 257);
  EXPECT_EQ(gloomward::GetNext(character), 368);

  // The same helpers accept CharValues; exactly 922 is level 5 with no progress yet.
  gloomward::CharValues other;
  other.exp = 922;
  EXPECT_EQ(gloomward::GetLv(other), 5);
  EXPECT_EQ(gloomward::GetExpCurrentLv(other), 0);
}

// 19 falls one short of level 2, and the next point reaches 20. AddExp changes the loaded record
// in place, which is why the reference returned by load() sees the sum.
TEST_F(CharWorld, addingExperienceTellsWhetherTheLevelRose) {
  gloomward::PlayerChar& character = load(hero());
  EXPECT_FALSE(CharService::AddExp(19));
  EXPECT_TRUE(CharService::AddExp(1));
  EXPECT_EQ(character.exp, 20);
}

TEST_F(CharWorld, theLevelOfAnUnloadedCharacterIsAnErrorWithItsDialog) {
  try {
    CharService::GetLvFromExp(500);
    // FAIL() returns from the test and throws nothing, so the handler below cannot swallow it.
    FAIL() << "no character is loaded";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "GetPlayerChar - Char not loaded");
  }
  EXPECT_EQ(dialogTitle(), gloomward::MultilanguageRepository::GetValue("error"));
}

struct PowerCase {
  const char* name;
  gloomward::Attr attr;
  int32_t power;
};

// Found by argument-dependent lookup, so it has to stay in the namespace of PowerCase; without it
// GoogleTest would print the raw bytes of the case.
void PrintTo(const PowerCase& c, std::ostream* out) { *out << c.name; }

class Power : public ::testing::TestWithParam<PowerCase> {};

TEST_P(Power, weighsTheAttributesAndTruncatesTowardZero) {
  EXPECT_EQ(CharService::CalculatePower(&GetParam().attr), GetParam().power);
}

// The two members outside the sum are set to non-zero on purpose: the "none" row, with its seven
// weighted attributes at 0, would not come out as 0 if either of them counted.
gloomward::Attr attr(int32_t atk, int32_t def, int32_t hp, int32_t agi, int32_t magic, int32_t dodge,
                     int32_t critical) {
  gloomward::Attr a;
  a.atk = atk;
  a.def = def;
  a.hp = hp;
  a.agi = agi;
  a.magic = magic;
  a.dodge = dodge;
  a.critical = critical;
  a.mapRange = 40;  // not part of power
  a.magicRes = 90;  // not part of power
  return a;
}

// The products are summed first and cut once: 3.4 gives 3, while cutting 1.5 to 1 beforehand could
// not reach 3. One negative attack is -1.5 and gives -1, where rounding down would give -2. Case
// names become part of the test name, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Weights, Power,
                         ::testing::Values(PowerCase{"none", attr(0, 0, 0, 0, 0, 0, 0), 0},
                                           PowerCase{"oneAttackIsOneAndAHalf", attr(1, 0, 0, 0, 0, 0, 0), 1},
                                           PowerCase{"eachWeight", attr(10, 10, 10, 10, 10, 10, 10), 108},
                                           PowerCase{"fractionsAddBeforeTruncation", attr(1, 1, 1, 0, 0, 0, 0),
                                                     3},  // 3.4
                                           PowerCase{"negativeTruncatesTowardZero", attr(-1, 0, 0, 0, 0, 0, 0), -1},
                                           PowerCase{"hero", attr(37, 21, 180, 13, 8, 5, 7), 233}),  // 233.1
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PowerWithoutAttributes, isZero) { EXPECT_EQ(CharService::CalculatePower(nullptr), 0); }

struct ReachCase {
  int32_t mapRange;
  double reach;
};

class MapReach : public ::testing::TestWithParam<ReachCase> {};

// The rows amount to 1.87 + mapRange / 20, with the quotient taken as a float: 7 adds about 0.35,
// -4 takes off about 0.2. EXPECT_DOUBLE_EQ allows only 4 ULPs, so a quotient computed in double
// would fail on the non-zero rows.
TEST_P(MapReach, dividesInSinglePrecisionThenAddsTheBase) {
  gloomward::PlayerChar character;
  EXPECT_EQ(character.GetMapRange(), gloomward::PlayerChar::DEFAULT_MAP_RANGE);
  gloomward::Attr a;
  a.mapRange = GetParam().mapRange;
  CharService::RecalcutaleMapRange(character, a);
  EXPECT_DOUBLE_EQ(character.GetMapRange(), GetParam().reach);
}

// The float step shows in the last digits: 1 gives 1.9200000007..., not 1.92.
INSTANTIATE_TEST_SUITE_P(Reach, MapReach,
                         ::testing::Values(ReachCase{0, 1.87}, ReachCase{1, 1.9200000007450582},
                                           ReachCase{3, 2.0200000059604646}, ReachCase{7, 2.2199999940395356},
                                           ReachCase{-4, 1.6699999970197679}));

}  // namespace
