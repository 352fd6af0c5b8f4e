/*
 * Fixes how the model records are turned into JSON and back. Records are written by converting
 * them to Json and read with parse and get, and the tests compare key names, key order, defaults
 * and values. Adding, renaming or moving a field of a listed record fails the key table until its
 * row is changed too. The Wrapper tests at the end cover lists, which travel as an object with the
 * single key "items".
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "model/Attr.h"
#include "model/Auth.h"
#include "model/Chest.h"
#include "model/Friend.h"
#include "model/GameParams.h"
#include "model/GemShop.h"
#include "model/ItemDetails.h"
#include "model/Json.h"
#include "model/League.h"
#include "model/Monster.h"
#include "model/Mount.h"
#include "model/NPCLevel.h"
#include "model/Negotiation.h"
#include "model/PlayerChar.h"
#include "model/Relic.h"
#include "model/Skill.h"
#include "model/Wrapper.h"

namespace gloomward {
namespace {

// Gives the keys in the order the object stores them. The default nlohmann::json sorts keys by
// name, so the comparison with declaration order holds only while Json is a type that keeps
// insertion order.
std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// One row of the key table. `written` is the record already converted to Json, which lets records
// of different types share one table; `record` only names the row in a failure.
struct RecordKeys {
  const char* record;
  Json written;
  std::vector<std::string> keys;
};

// Every public field is written, in declaration order, and nothing else.
TEST(JsonConventions, writesEveryFieldInDeclarationOrder) {
  // The records are default-constructed, so a field must be written even when it is empty or zero.
  // Keys are compared letter for letter and by position: a missing, extra, renamed or swapped key
  // fails its row. Spellings such as "lightingRes" and "imunity" are therefore part of the format.
  const std::vector<RecordKeys> table = {
      {"Attr", Attr{}, {"hp",        "atk",       "def",         "agi",       "critical",  "dodge",
                        "magic",     "magicRes",  "poisonRes",   "fireRes",   "iceRes",    "lightingRes",
                        "poisonDmg", "fireDmg",   "lightingDmg", "iceDmg",    "magicDef",  "fireDef",
                        "poisonDef", "iceDef",    "lightingDef", "poisonAtk", "fireAtk",   "lightingAtk",
                        "iceAtk",    "bonusGold", "undeadDmg",   "mapRange",  "vampireDmg"}},
      {"PlayerChar",
       PlayerChar{},
       {"id",
        "nm",
        "img",
        "race",
        "exp",
        "gold",
        "k",
        "gems",
        "builds",
        "ene",
        "lastUpdate",
        "arenaTickets",
        "lastArenaTicket",
        "lvReward",
        "skills",
        "shop",
        "trophies",
        "seasonRewarded",
        "npcs",
        "stash",
        "races",
        "updateRaceFree",
        "borders",
        "relics",
        "maxEnergy",
        "maxLevel",
        "mounts",
        "mount",
        "luckcoin",
        "updateRaces"}},
      {"CharValues",
       CharValues{},
       {"id", "nm", "img", "race", "exp", "inventory", "defenseBuild", "skills", "relics", "mount"}},
      {"GameParams",
       GameParams{},
       {"version", "IAPEnable", "IAPEnableByID", "maxLevel", "timePerEnergyMinutes", "timePerTicketMinutes",
        "blacksmithLevelUpPrices", "blacksmithRarityMultiplier", "blacksmithTierMultiplier", "slotsPrices"}},
      {"AuthResponse", AuthResponse{}, {"jwt", "chars"}},
      {"ItemDetails", ItemDetails{}, {"id", "r", "tier", "type", "name", "img", "effect", "groupable", "description"}},
      {"ItemInventory", ItemInventory{}, {"id", "price", "p", "s", "lv", "count", "needIdentify"}},
      {"Skill",
       Skill{},
       {"id", "nm", "desc", "en", "tree", "tp", "enable", "cost", "uses", "element", "cooldown", "effect", "require"}},
      {"SkillTreeColumn", SkillTreeColumn{}, {"name", "row1", "row2", "row3", "row4", "row5"}},
      {"Trees", Trees{}, {"adventure", "warrior", "mage", "assassin"}},
      {"Builds", Builds{}, {"selected", "b1", "b2", "b3", "b4", "b5"}},
      {"MonsterBattle",
       MonsterBattle{},
       {"id", "name", "img", "difficult", "attr", "exp", "power", "types", "imunity", "week", "skills",
        "pvpPassiveSkills", "player"}},
      {"ProductGemShop", ProductGemShop{}, {"sku", "price", "product", "name", "desc", "details"}},
      {"ChestDetails",
       ChestDetails{},
       {"id", "npcLevel", "img", "name", "description", "price", "lv", "tier", "drop", "gold_min", "gold_max"}},
      {"NPCLevel", NPCLevel{}, {"lv", "gold", "price", "price2"}},
      {"Relic", Relic{}, {"id", "name", "description", "img", "rarity", "effect", "sell", "price", "require"}},
      {"MountDetails", MountDetails{}, {"id", "races", "name", "description", "effect"}},
      {"League", League{}, {"id", "name", "trophiesNeed", "reward", "img", "difficulty"}},
      {"Negotiation", Negotiation{}, {"id", "item", "receiver", "price", "openPrice", "sender", "status", "creation"}},
      {"NegotiationDetails", NegotiationDetails{}, {"openPrice", "minimumPrice"}},
      {"Friend", Friend{}, {"id", "status", "name", "icon", "race", "mount", "lv"}},
  };
  for (const auto& row : table) {
    // EXPECT rather than ASSERT, so one run reports every record that differs.
    EXPECT_EQ(keysOf(row.written), row.keys) << row.record;
  }
}

// Compares the whole text, so the order of the two keys and the compact form without spaces both
// count.
TEST(JsonConventions, requestBodyFollowsDeclarationOrder) {
  const Json body = RequestAuth{"ana@example.com", "s3cret"};
  EXPECT_EQ(body.dump(), R"({"email":"ana@example.com","password":"s3cret"})");
}

// Reading must leave a member alone when its key is absent, not reset it to zero: `mount` stays
// "none" and `count` stays 1. The defaults of nested records hold as well, since `builds` is
// missing altogether and `selected` is still 1.
TEST(JsonConventions, absentKeysKeepTheirDefaults) {
  const auto hero = Json::parse(R"({"nm":"Aria","exp":120})").get<PlayerChar>();
  EXPECT_EQ(hero.nm, "Aria");
  EXPECT_EQ(hero.exp, 120);
  EXPECT_EQ(hero.mount, "none");
  EXPECT_EQ(hero.builds.selected, 1);
  EXPECT_TRUE(hero.skills.empty());

  const auto item = Json::parse(R"({"id":"swo-rusty"})").get<ItemInventory>();
  EXPECT_EQ(item.count, 1);
  EXPECT_FALSE(item.needIdentify);
}

// "rank" is unknown in the monster and "armourClass" in its nested attr; the known keys beside
// them must still be read. A server may thus send more fields than the model has.
TEST(JsonConventions, unknownKeysAreIgnoredAtEveryLevel) {
  const auto monster =
      Json::parse(R"({"id":7,"rank":"boss","attr":{"hp":30,"armourClass":9},"skills":["bite"]})").get<MonsterBattle>();
  EXPECT_EQ(monster.id, 7);
  EXPECT_EQ(monster.attr.hp, 30);
  EXPECT_EQ(monster.skills, std::vector<std::string>{"bite"});
}

// Both values are far above 2'147'483'647, the largest signed 32-bit number, so a narrower field
// or conversion on the way out or back would change them.
TEST(JsonConventions, sixtyFourBitTimeStampsSurvive) {
  PlayerChar hero;
  hero.lastUpdate = 1584178013123;
  hero.lastArenaTicket = 4102444800000;
  const auto back = Json::parse(Json(hero).dump()).get<PlayerChar>();
  EXPECT_EQ(back.lastUpdate, 1584178013123);
  EXPECT_EQ(back.lastArenaTicket, 4102444800000);
}

// Unlike an absent key, a present one of the wrong type does not fall back to the default. The
// same goes for a list where an object is expected. The base exception class is named, so the
// exact kind of JSON error does not matter.
TEST(JsonConventions, aValueOfTheWrongTypeFailsTheRead) {
  EXPECT_THROW(Json::parse(R"({"exp":"ten"})").get<PlayerChar>(), nlohmann::json::exception);
  EXPECT_THROW(Json::parse(R"([1,2])").get<Attr>(), nlohmann::json::exception);
}

TEST(JsonConventions, nestedRecordsRoundTrip) {
  Inventory inventory;
  // The braces fill ItemInventory by position: id, price 12, p, s, lv 3, count 1, needIdentify.
  // Moving a field in the struct would shift these values, possibly without a compile error.
  inventory.body.push_back({"han1", {"swo-rusty", 12, "dmg-8", {"cri-2"}, 3, 1, false}});
  // A count of 4 differs from the default of 1, so a count lost on the way would show.
  inventory.slots.push_back({"0", {"energy", 5, "", {}, 0, 4, false}});
  const auto back = Json::parse(Json(inventory).dump()).get<Inventory>();
  // ASSERT, since the lines below index the first element.
  ASSERT_EQ(back.body.size(), 1u);
  EXPECT_EQ(back.body[0].i, "han1");
  EXPECT_EQ(back.body[0].item.s, std::vector<std::string>{"cri-2"});
  EXPECT_EQ(back.body[0].item.lv, 3);
  ASSERT_EQ(back.slots.size(), 1u);
  EXPECT_EQ(back.slots[0].item.count, 4);
}

TEST(Wrapper, writesTheListUnderItems) {
  // The outer braces are the Wrapper, the inner ones its list with one League.
  const Json wrapped = Wrapper<League>{{League{1, "Bronze", 0, {}, "bronze", 1.0f}}};
  // This has to hold before the next line: on a const Json, operator[] with an absent key is
  // undefined behaviour, not an exception.
  ASSERT_EQ(keysOf(wrapped), std::vector<std::string>{"items"});
  EXPECT_EQ(wrapped["items"][0]["name"], "Bronze");
}

TEST(Wrapper, readsItemsInOrder) {
  const auto list = Json::parse(R"({"items":[{"id":"a"},{"id":"b"}]})").get<Wrapper<ItemDetails>>().items;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, "a");
  EXPECT_EQ(list[1].id, "b");
  // An empty list is a valid answer and gives an empty vector.
  EXPECT_TRUE(Json::parse(R"({"items":[]})").get<Wrapper<ItemDetails>>().items.empty());
}

// There is no fallback that takes a bare array for the items; it fails with a JSON exception.
TEST(Wrapper, aBareArrayIsNotAList) {
  EXPECT_THROW(Json::parse(R"([{"id":"a"}])").get<Wrapper<ItemDetails>>(), nlohmann::json::exception);
}

}  // namespace
}  // namespace gloomward
