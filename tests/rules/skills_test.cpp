/*
 * Checks the skill rules on small hand-made data: when a tree row opens, how many points remain,
 * what an unlock requires and which builds are accepted. Helpers make catalogue skills and owned
 * lists, and one sample tree serves both the row test and the unlock test, so a change to it
 * affects both. Rules that refuse do so by throwing std::invalid_argument, while the row and
 * points rules return their result. The last test covers the functions that read and edit a build
 * in place.
 */
#include "rules/Skills.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/Builds.h"

using namespace gloomward;

namespace {

// The defaults describe an enabled, active skill of the adventure tree that costs 1, so a case
// names only what it is about. In the build test "a" and "e" are both accepted as active, and "p"
// is refused as passive.
Skill skill(const std::string& id, const std::string& tree = "adv", int32_t cost = 1, const std::string& tp = "a") {
  Skill s;
  s.enable = true;
  s.id = id;
  s.tree = tree;
  s.cost = cost;
  s.tp = tp;
  return s;
}

std::vector<SkillAcquired> owning(const std::vector<std::string>& ids) {
  std::vector<SkillAcquired> owned;
  for (const auto& id : ids) owned.push_back({id, 1});
  return owned;
}

// Column 1 is full down to row 4 with two skills in row 3; "x" also stands in column 2, row 1;
// column 3 starts with an empty row.
Trees sampleTrees() {
  Trees trees;
  trees.adventure.col1 = {"one", {"a1"}, {"a2"}, {"a3", "a3b", "x"}, {"a4"}, {}};
  trees.adventure.col2 = {"two", {"x", "b1"}, {"b2"}, {}, {}, {}};
  trees.adventure.col3 = {"three", {}, {"c2"}, {}, {}, {}};
  return trees;
}

TEST(TreeRule, aRowOpensWhenSomeRowAboveItOrDeeperIsComplete) {
  struct Case {
    const char* what;
    std::string id;
    std::string tree;
    std::vector<std::string> owned;
    bool open;
  };
  // For "x" the search stops at column 1, where it stands in row 3 and is closed; column 2 would
  // have opened it as a first-row skill. "a3" opens with "a2" alone but not with "a1" alone, so
  // completeness of the row directly above counts and not the path to it.
  const std::vector<Case> cases = {
      {"row 1 is always open", "a1", "adv", {}, true},
      {"row 2 waits for row 1", "a2", "adv", {}, false},
      {"row 2 after row 1", "a2", "adv", {"a1"}, true},
      {"row 3 after row 2 alone", "a3", "adv", {"a2"}, true},
      {"row 4 needs all of row 3", "a4", "adv", {"a3", "a3b"}, false},
      {"a complete row 3 opens row 4 without rows 1 and 2", "a4", "adv", {"a3", "a3b", "x"}, true},
      {"two rows down stays closed", "a3", "adv", {"a1"}, false},
      {"the first column that lists a skill judges it", "x", "adv", {}, false},
      {"an empty row never counts as complete", "c2", "adv", {}, false},
      {"the other column's rows do not count", "b2", "adv", {"a1"}, false},
      {"a skill no column lists", "zz", "adv", {"a1", "a2"}, false},
      {"a monster skill has no tree", "a1", "oth", {}, false},
      {"an unknown tree code", "a1", "xyz", {}, false},
  };
  const Trees trees = sampleTrees();
  for (const auto& c : cases) {
    EXPECT_EQ(IsSkillAbleToUnlock(skill(c.id, c.tree), trees, owning(c.owned)), c.open) << c.what;
  }
}

TEST(SkillPoints, levelPlusThreeLessWhatOwnedSkillsCost) {
  const std::vector<Skill> catalogue = {skill("a1", "adv", 1), skill("a2", "adv", 2), skill("a3", "adv", 3)};
  struct Case {
    const char* what;
    int32_t level;
    std::vector<SkillAcquired> owned;
    int32_t points;
  };
  // The level gives level + 3 points: at level 2 that is 5, and costs of 1 and 3 leave 1.
  // Overspending is not cut off at 0: 4 points less 2 and 3 give -1.
  const std::vector<Case> cases = {
      {"level 1 with no skills", 1, {}, 4},
      {"level 5 with no skills", 5, {}, 8},
      {"costs add up", 2, owning({"a1", "a3"}), 1},
      {"a skill's level costs nothing more", 1, {{"a2", 4}}, 2},
      {"an id owned twice is counted once", 1, owning({"a2", "a2"}), 2},
      {"an id the catalogue lacks costs nothing", 1, owning({"gone"}), 4},
      {"more spent than earned", 1, owning({"a2", "a3"}), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(AvailableSkillPoints(c.level, c.owned, catalogue), c.points) << c.what;
}

TEST(Unlock, pointsTreeAndOwnershipAreAllChecked) {
  const Trees trees = sampleTrees();
  // Level 1 gives 4 points. Owning "a1" leaves 2, just enough for "b1"; owning "a2" as well leaves
  // 1, which is too few.
  const std::vector<Skill> catalogue = {skill("a1", "adv", 2), skill("b1", "adv", 2), skill("a2", "adv", 1),
                                        skill("m1", "oth", 0)};
  struct Case {
    const char* what;
    Skill target;
    int32_t level;
    std::vector<std::string> owned;
    bool granted;
  };
  // Refusals at level 9 start from 12 points, so a shortage of points cannot be what causes them.
  const std::vector<Case> cases = {
      {"a cost of 2 with exactly 2 points", catalogue[1], 1, {"a1"}, true},
      {"a cost of 2 with 1 point", catalogue[1], 1, {"a1", "a2"}, false},
      {"owned already", catalogue[0], 9, {"a1"}, false},
      {"its row is closed", catalogue[2], 9, {}, false},
      {"a monster skill", catalogue[3], 9, {}, false},
      {"a tree skill not enabled",
       [&] {
         // Differs from the catalogue's "a1" in this flag alone; the skill is in an open first row
         // and not owned, so nothing else can refuse it.
         Skill hidden = catalogue[0];
         hidden.enable = false;
         return hidden;
       }(),
       9,
       {},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.granted) {
      EXPECT_NO_THROW(CheckUnlock(c.target, c.level, owning(c.owned), catalogue, trees));
    } else {
      EXPECT_THROW(CheckUnlock(c.target, c.level, owning(c.owned), catalogue, trees), std::invalid_argument);
    }
  }
}

TEST(BuildRules, onlyOwnedActiveSkillsOncePerBuild) {
  const std::vector<Skill> catalogue = {skill("hit"), skill("charm", "adv", 1, "e"), skill("tough", "adv", 1, "p")};
  // "gone" is owned but missing from the catalogue, which separates the check for ownership from
  // the check that the skill is known and active.
  const auto owned = owning({"hit", "charm", "tough", "gone"});
  Builds good;
  for (int32_t n = 1; n <= BUILD_COUNT; ++n) GetBuild(good, n).assign(BUILD_POSITIONS, " ");
  good.b1[0] = "hit";
  good.b1[1] = "charm";
  good.b5[0] = "hit";  // the same skill in two builds

  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*change)(Builds&);
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"as they are", [](Builds&) {}, true},
      {"build 5 selected", [](Builds& b) { b.selected = 5; }, true},
      {"build 0 selected", [](Builds& b) { b.selected = 0; }, false},
      {"build 6 selected", [](Builds& b) { b.selected = 6; }, false},
      {"five positions", [](Builds& b) { b.b3.pop_back(); }, false},
      {"seven positions", [](Builds& b) { b.b3.push_back(" "); }, false},
      {"a skill not owned", [](Builds& b) { b.b2[0] = "fireball"; }, false},
      {"a passive skill", [](Builds& b) { b.b2[0] = "tough"; }, false},
      {"an owned id the catalogue lacks", [](Builds& b) { b.b2[0] = "gone"; }, false},
      {"one skill twice in a build", [](Builds& b) { b.b1[5] = "hit"; }, false},
      {"an empty text for a blank", [](Builds& b) { b.b1[5] = ""; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case changes a fresh copy of the accepted builds, so a refusal can only come from its
    // own change.
    Builds builds = good;
    c.change(builds);
    if (c.accepted) {
      EXPECT_NO_THROW(CheckBuilds(builds, owned, catalogue));
    } else {
      EXPECT_THROW(CheckBuilds(builds, owned, catalogue), std::invalid_argument);
    }
  }
}

TEST(BuildPositions, aShortBuildIsFilledAndBlanksReadAsAbsent) {
  const std::vector<Skill> catalogue = {skill("hit")};
  Builds builds;
  builds.selected = 3;
  // The build starts empty: setting index 2 must first fill it to six positions with blanks. The
  // selected build is returned by reference, so the change lands in `b3`.
  SetSkill(GetSelected(builds), 2, "hit");
  EXPECT_EQ(builds.b3, (std::vector<std::string>{" ", " ", "hit", " ", " ", " "}));
  // Valid positions are 0 to 5; an index past them throws and does not lengthen the build.
  EXPECT_THROW(SetSkill(builds.b3, 6, "hit"), std::out_of_range);
  const auto skills = GetSkills(builds.b3, catalogue);
  ASSERT_EQ(skills.size(), 6u);
  // The results point into the catalogue, which must therefore outlive them and not be resized
  // meanwhile.
  EXPECT_EQ(skills[2], &catalogue[0]);
  EXPECT_EQ(skills[0], nullptr);
  // An id that the catalogue lacks is dropped like a blank, leaving only "hit".
  builds.b3[4] = "gone";
  EXPECT_EQ(GetSkillsFilterEmpty(builds.b3, catalogue), std::vector<const Skill*>{&catalogue[0]});
  RemoveSkill(builds.b3, 2);
  EXPECT_FALSE(HasSkill(builds.b3, "hit"));
  builds.selected = 9;
  // A selection outside the builds falls back to the first. Comparing addresses shows that it is
  // the build itself and not an equal copy.
  EXPECT_EQ(&GetSelected(builds), &builds.b1);
}

}  // namespace
