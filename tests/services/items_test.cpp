/*
 * Covers the rules around item definitions: the process-wide catalogue, the growth and text form
 * of attributes, level requirements, type codes, and the rarity and ingot tables. The rules are
 * called on small values built on the spot; the player level test also needs a loaded character,
 * and the ingot name test a stored catalogue. Order matters in one place: the catalogue test
 * expects nothing to be stored yet, so a test that calls StoreItems must run after it.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "CharWorld.h"
#include "model/Attr.h"
#include "model/ItemDetails.h"
#include "model/Json.h"
#include "repository/ItemRepository.h"
#include "rules/ItemAttribute.h"
#include "services/IngotType.h"
#include "services/ItemQueries.h"
#include "services/ItemService.h"
#include "services/RarityType.h"
#include "ui/MultilanguageRepository.h"

using gloomward::ItemAttribute;
using gloomward::ItemDetails;

namespace {

ItemDetails item(std::vector<std::string> types, int32_t tier, int32_t rarity, bool groupable = false) {
  ItemDetails details;
  // Reads the first type before the list is moved away, so the order of these two lines matters;
  // types must hold at least one code.
  details.id = "i-" + types.front();
  details.type = std::move(types);
  details.tier = tier;
  details.r = rarity;
  details.groupable = groupable;
  return details;
}

template <typename Call>
std::string errorOf(Call call) {
  try {
    call();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no error";
}

// Runs first in this file: the catalogue is process-wide and nothing unloads it.
TEST(ItemRepository, lookupsFailBeforeLoadingAndFindOnlyTheExactIdAfter) {
  EXPECT_FALSE(gloomward::ItemRepository::IsItemsLoaded());
  EXPECT_EQ(errorOf([] { gloomward::ItemRepository::GetItems(); }), "Items not loaded.");
  EXPECT_EQ(errorOf([] { gloomward::ItemRepository::GetItemDetailById("mat1"); }), "Items not loaded.");

  // Storing an empty list counts as loaded: the state is about having stored something, not about
  // the number of items.
  gloomward::ItemRepository::StoreItems({});
  EXPECT_TRUE(gloomward::ItemRepository::IsItemsLoaded());

  ItemDetails first = item({"swo"}, 1, 3);
  first.id = "sword";
  first.img = "first";
  ItemDetails second = first;
  second.img = "second";
  // Two entries share one id, and the lookup returns the earlier one. The case must match too, so
  // Sword is not found.
  gloomward::ItemRepository::StoreItems({first, second});
  EXPECT_EQ(gloomward::ItemRepository::GetItemDetailById("sword").img, "first");
  EXPECT_THROW(gloomward::ItemRepository::GetItemDetailById("Sword"), std::out_of_range);
  EXPECT_EQ(errorOf([] { gloomward::ItemRepository::GetItemDetailById("axe-9"); }), "Item not found. id=axe-9");
}

struct Growth {
  int32_t base;
  std::vector<int32_t> byLevel;  // improvement levels 0 to 5
};

class PrimaryGrowth : public ::testing::TestWithParam<Growth> {};

// The gain is a tenth of the base times the level, and it is not compounded: 40 at level 5 gains
// 20 and gives 60. It is at least the level itself, so 5 at level 1 gains 1 although 0.5 would
// round to 0, and a base of 0 still grows by one per level.
TEST_P(PrimaryGrowth, growsATenthPerLevelRoundedHalfToEvenButAtLeastOnePoint) {
  const Growth& growth = GetParam();
  const ItemAttribute attribute("dmg", growth.base);
  for (int32_t lv = 0; lv <= 5; ++lv) {
    EXPECT_EQ(attribute.GetValuePrimary(lv), growth.byLevel[lv]) << "lv " << lv;
    EXPECT_EQ(attribute.GetString(lv), "dmg-" + std::to_string(growth.byLevel[lv])) << "lv " << lv;
  }
}

INSTANTIATE_TEST_SUITE_P(ItemAttribute, PrimaryGrowth,
                         ::testing::Values(Growth{5, {5, 6, 7, 8, 9, 10}},        // the minimum decides
                                           Growth{25, {25, 27, 30, 33, 35, 37}},  // 2.5, 12.5 to even; 7.5+ up
                                           Growth{40, {40, 44, 48, 52, 56, 60}}, Growth{0, {0, 1, 2, 3, 4, 5}}));

TEST(ItemAttribute, readsCodeAndValueFromText) {
  const ItemAttribute attribute(std::string("dmg-12"));
  EXPECT_EQ(attribute.name, "dmg");
  EXPECT_EQ(attribute.value, 12);
  EXPECT_EQ(attribute.GetString(2), "dmg-14");  // 2.4 rounds to 2, not below the level
  EXPECT_TRUE(attribute.IsNotEmpty());

  const ItemAttribute extra(std::string("hp-7-old"));
  EXPECT_EQ(extra.name, "hp");
  EXPECT_EQ(extra.value, 7);

  const ItemAttribute empty(std::string(""));
  EXPECT_EQ(empty.name, "");
  EXPECT_EQ(empty.value, 0);
  EXPECT_FALSE(empty.IsNotEmpty());
  // Either a value of 0 or a missing code makes the attribute count as empty.
  EXPECT_FALSE(ItemAttribute("hp", 0).IsNotEmpty());
  EXPECT_FALSE(ItemAttribute("", 3).IsNotEmpty());
}

// std::stoi alone would accept a leading space and trailing letters, and would report the last
// text as out_of_range. The rule here is stricter, and these texts must end in the same exception
// type.
TEST(ItemAttribute, refusesTextWithoutADecimalValue) {
  for (const char* text : {"dmg", "dmg-", "dmg-x", "dmg-12x", "dmg- 12", "dmg-99999999999"})
    EXPECT_THROW(ItemAttribute{std::string(text)}, std::invalid_argument) << text;
  EXPECT_EQ(errorOf([] { ItemAttribute{std::string("dmg-x")}; }),
            "Item attribute \"dmg-x\" is not code-value with a decimal value");
}

struct AttrCode {
  const char* code;
  int32_t gloomward::Attr::*member;
  const char* label;
};

class AttributeCodes : public ::testing::TestWithParam<AttrCode> {};

TEST_P(AttributeCodes, addToItsMemberOnlyAndShowTheirLabel) {
  const AttrCode& row = GetParam();
  const ItemAttribute attribute(row.code, 7);
  gloomward::Attr attr;
  // A starting value other than 0 tells adding from assigning: the hp row must reach 107, and the
  // other rows must leave 100.
  attr.hp = 100;
  attribute.AddTo(attr);
  gloomward::Attr expected;
  expected.hp = 100;
  expected.*row.member += 7;
  // Comparing the JSON forms covers the written fields at once, so a stray change to another
  // attribute shows up.
  EXPECT_EQ(gloomward::Json(attr), gloomward::Json(expected));
  EXPECT_EQ(attribute.GetNameSecondary(), row.label);
}

INSTANTIATE_TEST_SUITE_P(ItemAttribute, AttributeCodes,
                         ::testing::Values(AttrCode{"hp", &gloomward::Attr::hp, "HP"},
                                           AttrCode{"dmg", &gloomward::Attr::atk, "DMG"},
                                           AttrCode{"def", &gloomward::Attr::def, "DEF"},
                                           AttrCode{"agi", &gloomward::Attr::agi, "AGI"},
                                           AttrCode{"cri", &gloomward::Attr::critical, "CRITICAL"},
                                           AttrCode{"dod", &gloomward::Attr::dodge, "DODGE"},
                                           AttrCode{"magic", &gloomward::Attr::magic, "MAGIC"},
                                           AttrCode{"magicr", &gloomward::Attr::magicRes, "MAGIC RES"},
                                           AttrCode{"poisonr", &gloomward::Attr::poisonRes, "POISON RES"},
                                           AttrCode{"firer", &gloomward::Attr::fireRes, "FIRE RES"},
                                           AttrCode{"icer", &gloomward::Attr::iceRes, "ICER"},
                                           AttrCode{"lightningr", &gloomward::Attr::lightingRes, "LIGHTNINGR"},
                                           AttrCode{"poisoni", &gloomward::Attr::poisonAtk, "POISON ATK"},
                                           AttrCode{"firei", &gloomward::Attr::fireAtk, "FIRE ATK"},
                                           AttrCode{"lightningi", &gloomward::Attr::lightingAtk, "LIGHTNING ATK"},
                                           AttrCode{"icei", &gloomward::Attr::iceAtk, "ICE ATK"}));

TEST(ItemAttribute, anUnknownCodeAddsNothingAndShowsInUpperCase) {
  gloomward::Attr attr;
  ItemAttribute("luck", 9).AddTo(attr);
  ItemAttribute("DMG", 9).AddTo(attr);  // codes are lower case
  EXPECT_EQ(gloomward::Json(attr), gloomward::Json(gloomward::Attr{}));
  EXPECT_EQ(ItemAttribute("luck", 9).GetNameSecondary(), "LUCK");
}

struct RequiredLevel {
  const char* what;
  ItemDetails details;
  int32_t level;
};

class RequiredLevels : public ::testing::TestWithParam<RequiredLevel> {};

TEST_P(RequiredLevels, dependOnTierAndRarityExceptForStackables) {
  EXPECT_EQ(gloomward::GetLevelMininum(GetParam().details), GetParam().level) << GetParam().what;
}

// The level depends on tier and rarity together: rarity 3 needs 0 at tier 1 and 16 at tier 2. Tier
// 3 and rarity 8 give 0 instead of an error. The ingot would need 25 by its tier 2 and rarity 7,
// but being groupable brings it to 0; the food is not flagged groupable and gets 0 as well.
INSTANTIATE_TEST_SUITE_P(ItemDetails, RequiredLevels,
                         ::testing::Values(RequiredLevel{"epic tier-1 sword", item({"swo"}, 1, 4), 3},
                                           RequiredLevel{"rare tier-1 sword", item({"swo"}, 1, 3), 0},
                                           RequiredLevel{"legendary tier-1", item({"hel"}, 1, 5), 5},
                                           RequiredLevel{"blood tier-1", item({"hel"}, 1, 6), 10},
                                           RequiredLevel{"celestial tier-1", item({"hel"}, 1, 7), 15},
                                           RequiredLevel{"poor tier-2 helmet", item({"hel"}, 2, 1), 12},
                                           RequiredLevel{"rare tier-2", item({"arm"}, 2, 3), 16},
                                           RequiredLevel{"celestial tier-2", item({"arm"}, 2, 7), 25},
                                           RequiredLevel{"groupable ingot", item({"ingot"}, 2, 7, true), 0},
                                           RequiredLevel{"food", item({"pot", "foo"}, 2, 5), 0},
                                           RequiredLevel{"tier 3", item({"arm"}, 3, 7), 0},
                                           RequiredLevel{"rarity outside the table", item({"arm"}, 2, 8), 0}));

TEST_F(CharWorld, hasLevelComparesThePlayersLevelWithTheRequiredOne) {
  const ItemDetails epic = item({"swo"}, 1, 4);
  EXPECT_THROW(gloomward::HasLevel(epic), std::logic_error);  // no character loaded

  gloomward::PlayerChar& character = load(hero());
  EXPECT_FALSE(gloomward::HasLevel(epic));
  EXPECT_TRUE(gloomward::HasLevel(item({"swo"}, 1, 3)));
  // load() returned a reference to the loaded character, so the new experience counts at once:
  // level 3 meets the 3 of the epic sword but not the 5 of a legendary one.
  character.exp = 111;  // level 3
  EXPECT_TRUE(gloomward::HasLevel(epic));
  EXPECT_FALSE(gloomward::HasLevel(item({"swo"}, 1, 5)));
}

TEST(ItemDetails, theMainTypeDecidesTheWeaponAndFlagsCountAnywhere) {
  EXPECT_TRUE(gloomward::IsWeapon(item({"shi"}, 1, 1)));
  EXPECT_TRUE(gloomward::IsWeapon(item({"swo", "2h"}, 1, 1)));
  EXPECT_FALSE(gloomward::IsWeapon(item({"hel", "swo"}, 1, 1)));

  ItemDetails spear = item({"spe"}, 1, 1);
  EXPECT_FALSE(gloomward::Is2H(spear));
  // The added code goes to the end, so the main type, which is the first one, stays spe.
  gloomward::AddType(spear, "2h");
  EXPECT_EQ(gloomward::GetTypes(spear), (std::vector<std::string>{"spe", "2h"}));
  EXPECT_TRUE(gloomward::Is2H(spear));

  // Unlike IsWeapon, these queries search beyond the first code: the main type is hel and the
  // matching codes follow it.
  const ItemDetails odd = item({"hel", "dag", "shi", "bow", "sta", "foo"}, 1, 1);
  EXPECT_TRUE(gloomward::IsDagger(odd));
  EXPECT_TRUE(gloomward::IsShield(odd));
  EXPECT_TRUE(gloomward::IsBow(odd));
  EXPECT_TRUE(gloomward::IsStaff(odd));
  EXPECT_TRUE(gloomward::IsFood(odd));
  EXPECT_TRUE(gloomward::IsConsumable(odd));
  EXPECT_FALSE(gloomward::IsFood(spear));
  EXPECT_FALSE(gloomward::IsDagger(spear));
}

TEST(ItemDetails, anEntryWithoutTypeCodesIsReportedWhereTheMainTypeIsNeeded) {
  ItemDetails bare;
  bare.id = "broken-7";
  EXPECT_EQ(errorOf([&] { gloomward::IsWeapon(bare); }), "Item has no type codes. id=broken-7");
  EXPECT_THROW(gloomward::GetSprite(bare), std::invalid_argument);
  // Queries that search the list treat an empty one as no match, while those above need its first
  // code and throw.
  EXPECT_TRUE(gloomward::GetTypes(bare).empty());
  EXPECT_FALSE(gloomward::Is2H(bare));
}

TEST(ItemService, bodySlotsAndWeaponCodesCompareExactly) {
  for (const char* code :
       {"han1", "han2", "hel", "arm", "bel", "pan", "boo", "pau", "glo", "bra", "rin1", "rin2", "nec"})
    EXPECT_TRUE(gloomward::ItemService::IsBody(code)) << code;
  // These are near misses: a ring or hand code without its number is no body slot, and letter case
  // counts.
  for (const char* code : {"rin", "han", "Hel", "swo", ""}) EXPECT_FALSE(gloomward::ItemService::IsBody(code)) << code;
  for (const char* code : {"swo", "axe", "dag", "spe", "ham", "bow", "shi", "sta", "lan"})
    EXPECT_TRUE(gloomward::ItemService::IsWeapon(code)) << code;
  for (const char* code : {"Swo", "2h", "foo", "hel", ""}) EXPECT_FALSE(gloomward::ItemService::IsWeapon(code)) << code;
}

TEST(RarityType, bloodIsTintedRedAndNamedInItsColour) {
  const ItemDetails blood = item({"swo"}, 1, 6);
  EXPECT_EQ(gloomward::GetColor(blood), (engine::Color{255, 0, 0, 255}));
  EXPECT_EQ(gloomward::GetRarity(blood).color, (engine::Color{255, 0, 0, 255}));
  EXPECT_EQ(gloomward::GetRarity(blood).name, "Blood");
  // Outside Blood the item colour stays white, even where the rarity has a colour of its own; Rare
  // is blue in the lookup test below.
  for (int32_t rarity : {1, 2, 3, 4, 5, 7})
    EXPECT_EQ(gloomward::GetColor(item({"swo"}, 1, rarity)), (engine::Color{255, 255, 255, 255})) << rarity;
}

TEST(RarityType, lookupByIdCoversOneToSevenOnly) {
  const std::vector<std::string> names{"Poor", "Common", "Rare", "Epic", "Legendary", "Blood", "Celestial"};
  for (int32_t id = 1; id <= 7; ++id) {
    EXPECT_EQ(gloomward::RarityType::GetRarityTypeFromId(id).id, id);
    EXPECT_EQ(gloomward::RarityType::GetRarityTypeFromId(id).name, names[id - 1]);
  }
  EXPECT_EQ(gloomward::RarityType::GetRarityTypeFromId(3).color, (engine::Color{0, 136, 255, 255}));
  EXPECT_EQ(errorOf([] { gloomward::RarityType::GetRarityTypeFromId(0); }),
            "GetRarityTypeFromId - Rarity not found. rarityId=0");
  EXPECT_THROW(gloomward::RarityType::GetRarityTypeFromId(8), std::out_of_range);
  // An item with rarity 0 fails here with the same exception type as the lookup by id, while
  // GetLevelMininum answers 0 for a rarity outside its table.
  EXPECT_THROW(gloomward::GetRarity(item({"swo"}, 1, 0)), std::out_of_range);
}

TEST(IngotType, lookupByRarityCoversOneToSevenOnly) {
  // The ingot id is mat plus the rarity, so the catalogue entry for rarity 3 must be mat3; the
  // name test below relies on that.
  for (int32_t rarity = 1; rarity <= 7; ++rarity)
    EXPECT_EQ(gloomward::IngotType::GetIngotType(rarity).id, "mat" + std::to_string(rarity));
  EXPECT_EQ(gloomward::IngotType::GetIngotType(4).transformPrice, 500);
  EXPECT_EQ(gloomward::IngotType::GetIngotType(6).img, "blood");
  EXPECT_EQ(errorOf([] { gloomward::IngotType::GetIngotType(8); }), "Rarity not found. rarity=8");
  EXPECT_THROW(gloomward::IngotType::GetIngotType(0), std::out_of_range);
}

// Its own suite, so that it runs after the catalogue test above in a single-process run.
class IngotNames : public CharWorld {};

// googletest runs tests grouped by suite, in the order the suites were first registered. Under
// CharWorld, which other files use too, this test could store a catalogue before the
// ItemRepository test has seen the unloaded state.
TEST_F(IngotNames, comeFromTheirCatalogueEntryInTheCurrentLanguage) {
  ItemDetails rare = item({"ingot"}, 1, 3, true);
  rare.id = "mat3";
  rare.name = {"Rare ingot", "Lingote raro"};
  gloomward::ItemRepository::StoreItems({rare});
  EXPECT_EQ(gloomward::IngotType::RARE.ToString(), "Rare ingot");
  // The name is chosen when ToString is called, so the same constant answers in the new language
  // without being rebuilt.
  gloomward::MultilanguageRepository::SetLanguage(gloomward::MultilanguageRepository::PT);
  EXPECT_EQ(gloomward::IngotType::RARE.ToString(), "Lingote raro");
  // Just mat3 was stored here, so the constant for rarity 1 finds no entry and passes on the
  // catalogue's error.
  EXPECT_EQ(errorOf([] { gloomward::IngotType::POOR.ToString(); }), "Item not found. id=mat1");
}

}  // namespace
