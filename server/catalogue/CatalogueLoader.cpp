/*
 * Builds the whole Catalogue from the content folder and looks entries up in it. loadCatalogue
 * reads each file through ContentFile, where a wire record and a server part are filled from the
 * same JSON entry, and the helpers records and kinds turn the resulting pairs into catalogue
 * lists. Values the server derives, monster power and chest odds, are filled in after reading.
 * checkCatalogue comes last because its rules compare the catalogues with each other.
 */
#include "server/catalogue/CatalogueLoader.h"

#include <stdexcept>

#include "rules/Power.h"
#include "server/catalogue/CatalogueRules.h"
#include "server/catalogue/ContentFile.h"
#include "server/catalogue/ContentFiles.h"
#include "server/game/LootRolls.h"

namespace gloomward::server {
namespace {

// For lists with no server part: the empty second half of each pair is dropped and the record
// moved out of the temporary list.
template <typename Record>
std::vector<Record> records(const ContentFile& file) {
  std::vector<Record> list;
  for (auto& [record, none] : file.readList<Record>()) list.push_back(std::move(record));
  return list;
}

// Kind is filled by position, so its first member must be the wire record and its second the
// server part.
template <typename Kind, typename Record, typename ServerPart>
std::vector<Kind> kinds(const ContentFile& file) {
  std::vector<Kind> list;
  for (auto& [record, part] : file.readList<Record, ServerPart>()) {
    list.push_back({std::move(record), std::move(part)});
  }
  return list;
}

}  // namespace

// Returns a pointer into items, or null for an unknown id. It is valid only while the items list
// is left unchanged.
const ItemKind* Catalogue::findItem(std::string_view id) const {
  for (const auto& item : items) {
    if (item.details.id == id) return &item;
  }
  return nullptr;
}

const ChestRoll* Catalogue::findChestRoll(int32_t id) const {
  for (const auto& roll : loot.chests) {
    if (roll.chest == id) return &roll;
  }
  return nullptr;
}

// For callers that need the item to exist: an unknown id throws instead of giving null.
const ItemDetails& Catalogue::GetItemDetailById(const std::string& id) const {
  const ItemKind* item = findItem(id);
  if (!item) throw std::out_of_range("Item not found. id=" + id);
  return item->details;
}

Catalogue loadCatalogue(const std::filesystem::path& folder) {
  Catalogue catalogue;

  const ContentFile params(folder, PARAMS_FILE);
  params.forbidKey("version", "is a setting of the server (--app-version), not content");
  catalogue.params = params.readObject<GameParams>().first;

  catalogue.items = kinds<ItemKind, ItemDetails, ItemTemplate>(ContentFile(folder, ITEMS_FILE));

  const ContentFile monsters(folder, MONSTERS_FILE);
  // power is a field of the record, so readList would accept it; it has to be refused before the
  // list is read.
  monsters.forbidKey("power", "is computed from the monster's attributes; leave it out");
  catalogue.monsters = kinds<MonsterKind, MonsterBattle, MonsterRewards>(monsters);
  for (auto& monster : catalogue.monsters) monster.record.power = PowerOf(monster.record.attr);

  catalogue.skills = records<Skill>(ContentFile(folder, SKILLS_FILE));
  catalogue.trees = ContentFile(folder, SKILL_TREES_FILE).readObject<Trees>().first;
  catalogue.gemShop = records<ProductGemShop>(ContentFile(folder, GEM_SHOP_FILE));
  const ContentFile chests(folder, CHESTS_FILE);
  chests.forbidKey("drop", "is made from the chest's rarity percents in loot.json; leave it out");
  catalogue.chests = kinds<ChestKind, ChestDetails, ChestContents>(chests);
  catalogue.npcs = records<NPCImprovement>(ContentFile(folder, NPC_FILE));
  catalogue.relics = records<Relic>(ContentFile(folder, RELICS_FILE));
  catalogue.mounts = records<MountDetails>(ContentFile(folder, MOUNTS_FILE));
  catalogue.leagues = records<League>(ContentFile(folder, LEAGUES_FILE));
  catalogue.negotiationDetails = ContentFile(folder, NEGOTIATION_FILE).readObject<NegotiationDetails>().first;
  // This file has no wire record, so NoServerPart takes the record's place and the rules come back
  // as the second half of the pair.
  catalogue.newCharacter = ContentFile(folder, NEW_CHARACTER_FILE).readObject<NoServerPart, NewCharacterRules>().second;

  catalogue.loot = ContentFile(folder, LOOT_FILE).readObject<NoServerPart, LootRules>().second;
  // Shown as the chests' odds and rolled with: one table, so the two cannot differ.
  for (auto& chest : catalogue.chests) {
    // Needs both the chests and the loot rules loaded. A chest without a roll is passed over here.
    if (const ChestRoll* roll = catalogue.findChestRoll(chest.record.id)) chest.record.drop = dropTexts(*roll);
  }

  checkCatalogue(catalogue);
  return catalogue;
}

}  // namespace gloomward::server
