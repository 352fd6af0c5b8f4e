#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Chest.h"
#include "model/GameParams.h"
#include "model/GemShop.h"
#include "model/ItemDetails.h"
#include "model/JsonFwd.h"
#include "model/League.h"
#include "model/Monster.h"
#include "model/Mount.h"
#include "model/NPCLevel.h"
#include "model/Negotiation.h"
#include "model/Relic.h"
#include "model/Skill.h"
#include "rules/ItemCatalogue.h"

namespace gloomward::server {

// One possible drop of a loot table.
struct LootDrop {
  std::string item;   // catalogue item id
  double chance = 0;  // 0 to 1, per kill or opening
  int32_t min = 1;    // pieces when it drops
  int32_t max = 1;
};

// What the server keeps about an item beside its catalogue entry: how a new instance looks.
struct ItemTemplate {
  std::string primary;                 // primary attribute, "code-value"
  std::vector<std::string> secondary;  // secondary attributes, "code-value" each
  int32_t sellPrice = 0;               // gold a merchant pays
  bool needIdentify = false;           // new instances must be identified first
};

struct ItemKind {
  ItemDetails details;
  ItemTemplate instance;
};

// Server-only parts of a monster kind; its power is computed from its attributes.
struct MonsterRewards {
  int32_t goldMin = 0;
  int32_t goldMax = 0;
  std::vector<LootDrop> loot;
};

struct MonsterKind {
  MonsterBattle record;
  MonsterRewards rewards;
};

struct ChestContents {
  std::vector<LootDrop> loot;
};

struct ChestKind {
  ChestDetails record;
  ChestContents contents;
};

// What a won monster fight adds at one difficulty, beside the monster's own table.
struct DifficultyLoot {
  int32_t difficulty = 0;  // 1 to 5
  double dropFactor = 1;   // the monster's item chances times this, at most 1
  double keyChance = 0;    // 0 to 1, of keys dropping
  int32_t keysMin = 1;
  int32_t keysMax = 1;
  double gemChance = 0;  // 0 to 1, of gems dropping
  int32_t gemsMin = 1;
  int32_t gemsMax = 1;
};

// How opening a chest is rolled: for each of `items` picks, a rarity by these whole percents
// (poor to celestial), then one of the chest's loot entries of that rarity, their chances
// weighing them against each other. The chest's `drop` texts are made from these percents.
struct ChestRoll {
  int32_t chest = 0;              // chest id
  std::vector<int32_t> rarities;  // 7 whole percents adding up to 100
  int32_t items = 0;              // items an opening gives
};

// The loot tables of wins and chests.
struct LootRules {
  std::vector<DifficultyLoot> difficulties;  // one for each difficulty, 1 to 5 in order
  std::vector<ChestRoll> chests;             // one for each chest that is opened for a reward
};

// An item a new character starts with.
struct StartingItem {
  std::string slot;  // body slot code or backpack slot number
  std::string item;  // catalogue item id
  int32_t count = 1;
};

// What a new character starts with.
struct NewCharacterRules {
  int32_t gold = 0;
  int32_t gems = 0;
  int32_t keys = 0;
  int32_t luckcoin = 0;
  int32_t maxEnergy = 0;
  int32_t maxLevel = 0;
  int32_t arenaTickets = 0;
  std::vector<StartingItem> items;
  // Skills owned from the start, in build 1 in this order: a first fight is won with them.
  std::vector<std::string> skills;
};

// The game content, loaded and checked once at start and never changed.
struct Catalogue : ItemCatalogue {
  GameParams params;  // without `version`, which is a setting
  std::vector<ItemKind> items;
  std::vector<MonsterKind> monsters;
  std::vector<Skill> skills;
  Trees trees;
  std::vector<ProductGemShop> gemShop;
  std::vector<ChestKind> chests;
  std::vector<NPCImprovement> npcs;
  std::vector<Relic> relics;
  std::vector<MountDetails> mounts;
  std::vector<League> leagues;
  NegotiationDetails negotiationDetails;
  NewCharacterRules newCharacter;
  LootRules loot;

  // The roll of chest `id`, or nullptr for a chest that is never opened for a reward.
  const ChestRoll* findChestRoll(int32_t id) const;

  // The item with that id, or nullptr.
  const ItemKind* findItem(std::string_view id) const;
  // The catalogue entry of that item for the rules; throws std::out_of_range "Item not found.
  // id=" + id, as for an item the server itself handed out, which is a fault of its data.
  const ItemDetails& GetItemDetailById(const std::string& id) const override;
};

// JSON mappings, defined in server/catalogue/CatalogueJson.cpp.
void to_json(Json& json, const LootDrop& record);
void from_json(const Json& json, LootDrop& record);
void to_json(Json& json, const ItemTemplate& record);
void from_json(const Json& json, ItemTemplate& record);
void to_json(Json& json, const MonsterRewards& record);
void from_json(const Json& json, MonsterRewards& record);
void to_json(Json& json, const ChestContents& record);
void from_json(const Json& json, ChestContents& record);
void to_json(Json& json, const DifficultyLoot& record);
void from_json(const Json& json, DifficultyLoot& record);
void to_json(Json& json, const ChestRoll& record);
void from_json(const Json& json, ChestRoll& record);
void to_json(Json& json, const LootRules& record);
void from_json(const Json& json, LootRules& record);
void to_json(Json& json, const StartingItem& record);
void from_json(const Json& json, StartingItem& record);
void to_json(Json& json, const NewCharacterRules& record);
void from_json(const Json& json, NewCharacterRules& record);

}  // namespace gloomward::server
