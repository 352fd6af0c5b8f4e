#include "services/AttributeService.h"

#include <functional>
#include <optional>

#include "engine/core/Log.h"
#include "repository/ItemRepository.h"
#include "rules/Attributes.h"
#include "rules/Races.h"
#include "rules/Requirements.h"
#include "rules/lua/LuaError.h"
#include "rules/lua/LuaPassiveSkills.h"
#include "services/CharPossessions.h"
#include "services/CharService.h"
#include "services/InventoryQueries.h"
#include "services/InventoryService.h"
#include "services/MountService.h"
#include "services/RelicService.h"
#include "ui/GameSession.h"

namespace gloomward {

namespace {

// Base plus items, then each modifier on its own copy of that, adding only its change. Every
// character's level is read under the loaded player's cap.
Attr complete(const CharValues& c, const std::vector<AttrModifier>& modifiers) {
  const int32_t maxLevel = CharService::GetPlayerChar().GetMaxLevel();
  return CompleteAttr(GetBaseAttr(c, maxLevel, ItemRepository::GetCatalogue()), modifiers);
}

}  // namespace

Attr AttributeService::GetCharAttr(int32_t lv, const std::string& race) { return RaceAttr(GetRaceRecord(race), lv); }

Attr AttributeService::ApplyInventory(const CharValues& c, const Attr& attr) {
  return attr.Sum(GetSumAttrEquiped(c.inventory));
}

Attr AttributeService::ApplyMount(const MountDetails* mount, Attr attr, LuaPassiveSkills* passives) {
  if (mount) gloomward::ApplyMount(*mount, attr, passives);
  return attr;
}

Attr AttributeService::ApplyPassive(const std::vector<Skill>& skills, Attr attr, const Inventory& wearer,
                                    LuaPassiveSkills* passives) {
  std::optional<LuaPassiveSkills> own;
  LuaPassiveSkills& interpreter = LuaPassiveSkills::For(attr, passives, own);
  for (const Skill& skill : skills) {
    if (!AbleToUse(skill, wearer, ItemRepository::GetCatalogue())) continue;
    try {
      interpreter.ExecuteSkill(skill);
    } catch (const LuaError&) {
      engine::Log::error("Error to execute passive skill. id=" + skill.id);
    }
  }
  return attr;
}

Attr AttributeService::GetCharAttr(const CharValues& c) {
  const PlayerChar& player = CharService::GetPlayerChar();
  // One interpreter for the whole computation; each modifier points it at its own copy.
  Attr scratch;
  LuaPassiveSkills p(scratch);
  const Attr result = complete(
      c, {
             [&c, &p](const Attr& a) { return ApplyMount(GetMount(c), a, &p); },
             [&player, &c, &p](const Attr& a) { return ApplyPassive(GetPassiveSkills(player), a, c.inventory, &p); },
             [&p](const Attr& a) {
               Attr copy = a;
               return RelicService::ApplyPlayerRelicEffects(copy, &p);
             },
         });
  CacheAttr(result);
  return result;
}

Attr AttributeService::GetPlayerCharAttr() {
  InventoryService::GetInventory();
  return GetCharAttr(CharService::GetPlayerCharValues());
}

Attr AttributeService::GetOtherCharAttr(const CharValues& c) {
  Attr scratch;
  LuaPassiveSkills p(scratch);
  return complete(c, {
                         [&c, &p](const Attr& a) { return ApplyMount(GetMount(c), a, &p); },
                         [&c, &p](const Attr& a) { return ApplyPassive(GetPassiveSkills(c), a, c.inventory, &p); },
                         [&c, &p](const Attr& a) {
                           Attr copy = a;
                           return RelicService::ApplyRelicEffects(copy, GetRelics(c), c.inventory, &p);
                         },
                     });
}

void AttributeService::CacheAttr(const Attr& attr) {
  GameSession::saveObject(GameSession::PLAYER_CHAR_ATTR, attr);
  CharService::RecalcutaleMapRange(CharService::GetPlayerChar(), attr);
}

const Attr* AttributeService::GetAttrCached() { return GameSession::getObjectAs<Attr>(GameSession::PLAYER_CHAR_ATTR); }

}  // namespace gloomward
