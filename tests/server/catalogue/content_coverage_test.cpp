/*
 * Loads the shipped content once and checks that it is broad enough, not that single entries are
 * right. The suite setup builds one catalogue, and the tests read it through a const accessor, so
 * they can run in any order. Each test counts or collects what is there and holds it against fixed
 * minimums or lists. Adding content mostly keeps them passing, except where a count or a set is
 * compared exactly.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>

#include "rules/BodySlots.h"
#include "rules/ItemTypes.h"
#include "rules/Placement.h"
#include "server/catalogue/CatalogueLoader.h"
#include "server/game/GameCodes.h"

namespace gloomward::server {
namespace {

// What the shipped content must offer so that every screen and level band has something.
class ShippedContent : public ::testing::Test {
 protected:
  // The catalogue lives from here to TearDownTestSuite, so the tests share one load; they only get
  // it as const and cannot change it for each other.
  static void SetUpTestSuite() { catalogue_ = new Catalogue(loadCatalogue(GLOOMWARD_DEFAULT_CONTENT_DIR)); }
  static void TearDownTestSuite() { delete catalogue_; }
  static const Catalogue& catalogue() { return *catalogue_; }

 private:
  static Catalogue* catalogue_;
};

Catalogue* ShippedContent::catalogue_ = nullptr;

TEST_F(ShippedContent, monstersFillEveryLevelBandOfTheMap) {
  const auto& monsters = catalogue().monsters;
  // An assertion and not an expectation, because the weakest and strongest are dereferenced
  // further down, which an empty list would not allow.
  ASSERT_GE(monsters.size(), 20u);
  // The map shows a level-n character monsters up to these powers; above level 7, all. Two
  // kinds a band at least, so a war horn or a quadrant never shows one kind alone.
  const int bandTops[] = {70, 130, 180, 240, 300, 360, 400, std::numeric_limits<int>::max()};
  // Each band leaves out its bottom and includes its top, so no monster counts twice: power 70
  // falls in the first band, 71 in the second, and 0 or less in none.
  int bandBottom = 0;
  for (const int top : bandTops) {
    const auto kinds = std::count_if(monsters.begin(), monsters.end(), [&](const MonsterKind& monster) {
      return monster.record.power > bandBottom && monster.record.power <= top;
    });
    EXPECT_GE(kinds, 2) << "monsters with power in (" << bandBottom << ", " << top << "]";
    bandBottom = top;
  }
  const auto [weakest, strongest] =
      std::minmax_element(monsters.begin(), monsters.end(),
                          [](const MonsterKind& a, const MonsterKind& b) { return a.record.power < b.record.power; });
  // The bands alone would accept a weakest monster of power 70 and a strongest of 401; these two
  // limits pin the ends of the range.
  EXPECT_LE(weakest->record.power, 35);
  EXPECT_GE(strongest->record.power, 1900);
}

TEST_F(ShippedContent, itemsCoverEverySlotWeaponRarityAndTier) {
  const auto& items = catalogue().items;
  ASSERT_GE(items.size(), 60u);
  for (const auto slot : BODY_SLOTS) {
    EXPECT_TRUE(
        std::any_of(items.begin(), items.end(), [&](const ItemKind& item) { return FitsBodySlot(item.details, slot); }))
        << "nothing fits " << slot;
  }
  std::set<std::string> mainTypes;
  std::set<int32_t> rarities;
  std::set<int32_t> tiers;
  for (const auto& item : items) {
    // A rarity or tier found only on things that are not equipment does not count towards the sets
    // below.
    if (!IsEquipment(item.details)) continue;
    mainTypes.insert(item.details.type.front());
    rarities.insert(item.details.r);
    tiers.insert(item.details.tier);
  }
  for (const auto weapon : WEAPONS) EXPECT_TRUE(mainTypes.contains(std::string(weapon))) << weapon;
  // Equality works both ways: a rarity without equipment fails, and so does equipment with a
  // rarity outside 1 to 7. A new rarity or tier therefore means changing this test.
  EXPECT_EQ(rarities, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(tiers, (std::set<int32_t>{1, 2}));
  EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const ItemKind& i) {
    return i.details.effect.recoverEnergy > 0;
  })) << "no energy drink";
  EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const ItemKind& i) { return i.details.effect.attract > 0; }))
      << "no war horn";
}

TEST_F(ShippedContent, everyTreeHasFifteenToTwentySkillsAndTheRestIsStocked) {
  for (const char* tree : {"adv", "war", "mag", "ass"}) {
    // Disabled skills are left out, so switching one off can drop a tree below 15 just as deleting
    // it would.
    const auto count = std::count_if(catalogue().skills.begin(), catalogue().skills.end(),
                                     [&](const Skill& skill) { return skill.tree == tree && skill.enable; });
    EXPECT_GE(count, 15) << tree;
    EXPECT_LE(count, 20) << tree;
  }
  EXPECT_TRUE(std::any_of(catalogue().skills.begin(), catalogue().skills.end(), [](const Skill& skill) {
    return skill.tree == "oth";
  })) << "no monster skills";
  EXPECT_GE(catalogue().relics.size(), 6u);
  EXPECT_EQ(catalogue().mounts.size(), 3u);
  EXPECT_GE(catalogue().leagues.size(), 5u);
  EXPECT_GE(catalogue().chests.size(), 4u);
  EXPECT_EQ(catalogue().npcs.size(), NPC_IDS.size());
}

TEST_F(ShippedContent, theGemShopHasEveryProductItsScreenShows) {
  std::set<std::string> skus;
  for (const auto& product : catalogue().gemShop) skus.insert(product.sku);
  for (const char* sku : {"100keys", "700keys", "4000keys", "1energy", "4energy", "2horn", "8horn", "4kgold", "40kgold",
                          "400kgold", "horse", "wolf", "dragon", "dark-elf", "draconid", "race-change"}) {
    EXPECT_TRUE(skus.contains(sku)) << sku;
  }
  // The packs are matched by the end of the sku, so whatever stands before the amount is free to
  // vary, unlike the products above, which must match in full.
  for (const char* pack : {"80gems", "500gems", "1200gems", "2500gems", "6500gems", "14000gems"}) {
    EXPECT_TRUE(std::any_of(skus.begin(), skus.end(), [&](const std::string& sku) { return sku.ends_with(pack); }))
        << pack;
  }
}

}  // namespace
}  // namespace gloomward::server
