/*
 * Builds the first stored state of a character from a request and the catalogue's new-character
 * rules. Name, race and sex are checked before anything is filled in, so a refused request throws
 * with nothing made. The record then takes its amounts and skills from the rules, and the starting
 * items become fresh instances sorted into body or backpack by slot code.
 */
#include "server/game/NewCharacter.h"

#include <stdexcept>

#include "rules/BodySlots.h"
#include "rules/Builds.h"
#include "rules/CharacterNames.h"
#include "rules/Races.h"

namespace gloomward::server {
namespace {

// Five blank builds, the first holding the starting skills.
Builds startingBuilds(const std::vector<std::string>& skills) {
  Builds builds;
  for (auto* build : {&builds.b1, &builds.b2, &builds.b3, &builds.b4, &builds.b5}) {
    // Filling each build to its full length leaves the positions past the starting skills marked
    // empty.
    build->assign(BUILD_POSITIONS, std::string(EMPTY_POSITION));
  }
  for (size_t position = 0; position < skills.size(); ++position) SetSkill(builds.b1, position, skills[position]);
  builds.selected = 1;
  return builds;
}

}  // namespace

ItemInventory makeItemInstance(const ItemKind& item, int32_t count) {
  ItemInventory instance;
  instance.id = item.details.id;
  // The price an instance carries is the kind's selling price.
  instance.price = item.instance.sellPrice;
  instance.p = item.instance.primary;
  instance.s = item.instance.secondary;
  instance.lv = 0;
  instance.count = count;
  instance.needIdentify = item.instance.needIdentify;
  return instance;
}

StoredCharacter makeNewCharacter(const Catalogue& catalogue, const NewCharacterRequest& request, std::string id) {
  if (const NameCheck name = CheckCharacterName(request.name); name.fault != NameFault::None)
    throw std::invalid_argument(name.text);
  if (!IsPlayableRace(request.race)) {
    throw std::invalid_argument("Unknown race \"" + request.race +
                                "\"; expected human, orc, dwarf, elf, d-elf or draconid.");
  }
  if (request.sex != "m" && request.sex != "f") {
    throw std::invalid_argument("The sex is \"m\" or \"f\", not \"" + request.sex + "\".");
  }
  const NewCharacterRules& rules = catalogue.newCharacter;
  StoredCharacter character;
  PlayerChar& record = character.record;
  record.id = std::move(id);
  record.nm = request.name;
  // Race and sex joined, "orc" and "f" giving "orc_f": the same form that changeRace compares and
  // writes.
  record.img = request.race + "_" + request.sex;
  record.race = request.race;
  record.gold = rules.gold;
  record.k = rules.keys;
  record.gems = rules.gems;
  record.builds = startingBuilds(rules.skills);
  for (const auto& skill : rules.skills) record.skills.push_back({skill, 1});
  // Energy starts at its cap, where catchUp adds nothing.
  record.ene = rules.maxEnergy;
  record.arenaTickets = rules.arenaTickets;
  // changeRace uses this up once no counted changes remain.
  record.updateRaceFree = true;
  record.maxEnergy = rules.maxEnergy;
  record.maxLevel = rules.maxLevel;
  record.mount = "none";
  record.luckcoin = rules.luckcoin;
  // A race that is not free must be owned to be played.
  if (!IsFreeRace(GetRaceRecord(request.race))) record.races.push_back(request.race);

  for (const auto& start : rules.items) {
    // Each starting item must name an item of the catalogue, as the lookup's result is
    // dereferenced directly.
    Slot slot{start.slot, makeItemInstance(*catalogue.findItem(start.item), start.count)};
    (IsBodyCode(start.slot) ? character.inventory.body : character.inventory.slots).push_back(std::move(slot));
  }
  return character;
}

}  // namespace gloomward::server
