/*
 * Checks which worn items count as one-handed or two-handed weapons, and how skills and relics
 * turn that into a requirement. Items in an inventory carry just an id, so the flags come from the
 * ITEMS catalogue. Each row of CASES is asked twice, once through the direct queries and once
 * through AbleToUse, so the two cannot drift apart unnoticed.
 */
#include "rules/Hands.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TableCatalogue.h"
#include "model/Inventory.h"
#include "model/Relic.h"
#include "model/Skill.h"
#include "rules/Requirements.h"

using namespace gloomward;

namespace {

// The flags after each id decide the answer: "2h" marks a two-handed weapon and "shi" a shield.
const TableCatalogue ITEMS{{"sword", {"swo"}},           {"dagger", {"dag"}},    {"shield", {"shi"}},
                           {"great-axe", {"axe", "2h"}}, {"bow", {"bow", "2h"}}, {"staff", {"sta", "2h"}},
                           {"helmet", {"hel"}}};

// What is worn and the two expected answers. Both are false when no weapon is in the hands.
struct HandsCase {
  const char* what;
  std::vector<Slot> body;
  bool oneHanded;
  bool twoHanded;
};

// A single piece, count 1, worn in the named place.
Slot worn(const std::string& slot, const std::string& id) { return {slot, {id, 0, "", {}, 0, 1, false}}; }

const std::vector<HandsCase> CASES = {
    {"empty hands", {}, false, false},
    {"a sword", {worn("han1", "sword")}, true, false},
    {"a dagger in the second hand", {worn("han2", "dagger")}, true, false},
    {"a shield alone is no weapon to strike with", {worn("han2", "shield")}, false, false},
    {"a sword and a shield", {worn("han1", "sword"), worn("han2", "shield")}, true, false},
    {"a two-handed axe", {worn("han1", "great-axe")}, false, true},
    {"a bow in the second hand", {worn("han2", "bow")}, false, true},
    {"a staff", {worn("han1", "staff")}, false, true},
    {"two daggers", {worn("han1", "dagger"), worn("han2", "dagger")}, true, false},
    {"a helmet is worn on the head, not in the hands", {worn("hel", "helmet")}, false, false},
};

Skill needing(std::string requirement) {
  Skill skill;
  // The id is built first, because the next line moves `requirement` away.
  skill.id = "needs-" + requirement;
  skill.require = {std::move(requirement)};
  return skill;
}

}  // namespace

// A one-handed weapon is a weapon that is neither two-handed nor a shield; a two-handed weapon
// carries the "2h" flag. Either hand counts.
TEST(Hands, oneAndTwoHandedWeaponsAreTheWeaponsInEitherHand) {
  for (const HandsCase& c : CASES) {
    // The first list is what is worn; the second, the backpack, stays empty.
    const Inventory inventory{c.body, {}};
    EXPECT_EQ(HasOneHanddedWeapon(inventory, ITEMS), c.oneHanded) << c.what;
    EXPECT_EQ(HasTwoHanddedWeapon(inventory, ITEMS), c.twoHanded) << c.what;
    EXPECT_EQ(AbleToUse(needing("1h"), inventory, ITEMS), c.oneHanded) << c.what;
    EXPECT_EQ(AbleToUse(needing("2h"), inventory, ITEMS), c.twoHanded) << c.what;
  }
}

// Each kind of owner asks only its own requirements: a relic does not know "1h", a skill does
// not know "staff" (content lists neither).
TEST(Hands, skillsAndRelicsAskOnlyTheirOwnRequirements) {
  const Inventory empty;
  const Inventory staff{{worn("han1", "staff")}, {}};
  Relic relic;
  // A staff is two-handed, so "1h" would fail if relics knew it. The relic is still usable with
  // the staff below, which shows that the unknown requirement is skipped and not refused.
  relic.require = {"staff", "1h"};
  EXPECT_FALSE(AbleToUse(relic, empty, ITEMS));
  EXPECT_TRUE(AbleToUse(relic, staff, ITEMS));
  // The same the other way round: a skill ignores "staff" and is usable with empty hands, as is a
  // skill without requirements.
  EXPECT_TRUE(AbleToUse(needing("staff"), empty, ITEMS));
  EXPECT_TRUE(AbleToUse(Skill{}, empty, ITEMS));
}
