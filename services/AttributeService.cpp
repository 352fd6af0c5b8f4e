/*
 * Gathers a character's mount, passive skills and relics and hands them, with the item catalogue
 * and the level cap, to the rules' CharacterAttr. The player's result then goes through CacheAttr,
 * which stores it in the session and updates the map reach; another character's result is just
 * returned. Since the cap comes from the loaded player, that record must exist even when computing
 * somebody else's set.
 */
#include "services/AttributeService.h"

#include "engine/core/Log.h"
#include "repository/ItemRepository.h"
#include "rules/Attributes.h"
#include "rules/Races.h"
#include "services/CharPossessions.h"
#include "services/CharService.h"
#include "services/InventoryQueries.h"
#include "services/InventoryService.h"
#include "ui/GameSession.h"

namespace gloomward {

namespace {

void logFailure(const std::string& kind, const std::string& id) {
  engine::Log::error("Error to execute " + kind + ". id=" + id);
}

// Every character's level is read under the loaded player's cap.
Attr complete(const CharValues& c, AttrSources sources) {
  const int32_t maxLevel = CharService::GetPlayerChar().GetMaxLevel();
  return CharacterAttr(c, maxLevel, ItemRepository::GetCatalogue(), sources, logFailure);
}

}  // namespace

Attr AttributeService::GetCharAttr(int32_t lv, const std::string& race) { return RaceAttr(GetRaceRecord(race), lv); }

Attr AttributeService::ApplyInventory(const CharValues& c, const Attr& attr) {
  return attr.Sum(GetSumAttrEquiped(c.inventory));
}

// The mount is looked up from `c`, but passive skills and relics come from the loaded player's
// record. `c` must therefore be the player's own values, or the cached set would mix two
// characters.
Attr AttributeService::GetCharAttr(const CharValues& c) {
  const PlayerChar& player = CharService::GetPlayerChar();
  const Attr result = complete(c, {GetMount(c), GetPassiveSkills(player), GetRelics(player)});
  CacheAttr(result);
  return result;
}

Attr AttributeService::GetPlayerCharAttr() {
  // Called for its exception: GetPlayerCharValues takes a missing inventory for an empty one,
  // which would cache a set without the worn items.
  InventoryService::GetInventory();
  return GetCharAttr(CharService::GetPlayerCharValues());
}

Attr AttributeService::GetOtherCharAttr(const CharValues& c) {
  return complete(c, {GetMount(c), GetPassiveSkills(c), GetRelics(c)});
}

void AttributeService::CacheAttr(const Attr& attr) {
  GameSession::saveObject(GameSession::PLAYER_CHAR_ATTR, attr);
  CharService::RecalcutaleMapRange(CharService::GetPlayerChar(), attr);
}

const Attr* AttributeService::GetAttrCached() { return GameSession::getObjectAs<Attr>(GameSession::PLAYER_CHAR_ATTR); }

}  // namespace gloomward
