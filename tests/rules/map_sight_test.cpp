/*
 * Checks the map's sight rules against tables of boundary values: which monsters a level shows,
 * which difficulty is suggested, what lies in reach and when an object expires. The tests call
 * free functions with plain numbers, the current time included, so they share no state and can run
 * in any order. Many rows pair the last value on one side of a limit with the first on the other,
 * so a changed comparison fails a case.
 */
#include <gtest/gtest.h>
#include <vector>

#include "rules/MapSight.h"

using namespace gloomward;

TEST(MapSight, eachLevelUpToSevenSeesMonstersUpToItsPower) {
  struct Case {
    int32_t level;
    int32_t power;
    bool shown;
  };
  const std::vector<Case> cases = {
      {1, 70, true},  {1, 71, false},  {2, 130, true},    {2, 131, false},   {3, 180, true}, {3, 181, false},
      {4, 240, true}, {4, 241, false}, {5, 300, true},    {5, 301, false},   {6, 360, true}, {6, 361, false},
      {7, 400, true}, {7, 401, false}, {8, 100000, true}, {0, 100000, true},  // any other level: no limit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsMonsterShownAtLevel(c.power, c.level), c.shown) << "level " << c.level << ", power " << c.power;
  }
}

TEST(MapSight, theSuggestedDifficultyIsTheFirstMultiplierThatMatchesTheCharacter) {
  struct Case {
    int32_t monster;
    int32_t character;
    int32_t difficulty;
  };
  // The ratio of character to monster decides: 2,000,000,000 against 400,000,000 is 5, which lies
  // between the rows for 401 and 701 against 100 and so gives 3.
  const std::vector<Case> cases = {
      {100, 1, 1},    {100, 100, 1},
      {100, 150, 1},  // the second multiplier counts as 1 too
      {100, 201, 2},  {100, 401, 3},
      {100, 701, 4},  {100, 1000, 4},
      {100, 1001, 5}, {100, 1200, 5},
      {0, 1, 5},      {400'000'000, 2'000'000'000, 3},  // 7 × P passes int32: it must not wrap to a low figure
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecommendedDifficulty(c.monster, c.character), c.difficulty) << c.monster << " against " << c.character;
  }
}

TEST(MapSight, reachIsStrictlyInsideTheRadius) {
  EXPECT_EQ(ReachRadius(1.87), 22.0f);
  struct Case {
    double mapRange;
    double distance;
    bool inReach;
  };
  const std::vector<Case> cases = {
      {1.87, 0, true}, {1.87, 21.9, true}, {1.87, 22.0, false}, {2.37, 27.1, true}, {2.37, 27.2, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsInReach(c.distance, c.mapRange), c.inReach) << c.distance;
}

TEST(MapSight, anObjectExpiresOnlyPastItsLifetimeAndAWarHornMonsterNever) {
  struct Case {
    int64_t now;
    int64_t lifetime;
    bool horn;
    bool expired;
  };
  const std::vector<Case> cases = {
      {1000, 1000, false, false},
      {1001, 1000, false, true},
      {1001, 1000, true, false},
      {1'000'000'000, 0, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsMonsterExpired(c.now, 0, c.lifetime, c.horn), c.expired) << c.now << " " << c.horn;
    // IsExpired takes no horn flag, so the two functions can only be held to the same answer where
    // the horn is absent.
    if (!c.horn) EXPECT_EQ(IsExpired(c.now, 0, c.lifetime), c.expired);
  }
}
