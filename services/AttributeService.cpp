#include "services/AttributeService.h"

#include <functional>
#include <optional>

#include "engine/core/Log.h"
#include "rules/lua/LuaError.h"
#include "rules/lua/LuaPassiveSkills.h"
#include "services/CharPossessions.h"
#include "services/CharService.h"
#include "services/InventoryQueries.h"
#include "services/InventoryService.h"
#include "services/MountService.h"
#include "services/RaceType.h"
#include "services/RelicService.h"
#include "services/SkillQueries.h"
#include "ui/GameSession.h"

namespace gloomward {

namespace {

using Modifier = std::function<Attr(const Attr&, LuaPassiveSkills&)>;

// Base plus items, then each modifier on its own copy of that, adding only its change; one
// interpreter serves them all.
Attr complete(const CharValues& c, const std::vector<Modifier>& modifiers) {
  const Attr base = AttributeService::ApplyInventory(c, AttributeService::GetCharAttr(CharService::GetLvFromExp(c.exp), c.race));
  Attr scratch = base;
  LuaPassiveSkills passives(scratch);
  Attr result = base;
  for (const Modifier& modify : modifiers) result = result.Sum(modify(base, passives).Sub(base));
  return result;
}

}  // namespace

Attr AttributeService::GetCharAttr(int32_t lv, const std::string& race) {
  const RaceType& type = RaceType::GetRaceType(race);
  Attr attr = type.attrStart;
  if (lv <= 1) return attr;
  const int32_t levels = lv - 1;
  attr.hp += levels * type.attrPerLv.hp;
  attr.atk += levels * type.attrPerLv.atk;
  attr.def += levels * type.attrPerLv.def;
  attr.agi += levels * type.attrPerLv.agi;
  return attr;
}

Attr AttributeService::ApplyInventory(const CharValues& c, const Attr& attr) {
  return attr.Sum(GetSumAttrEquiped(c.inventory));
}

Attr AttributeService::ApplyMount(const MountDetails* mount, Attr attr, LuaPassiveSkills* passives) {
  if (mount) gloomward::ApplyMount(*mount, attr, passives);
  return attr;
}

Attr AttributeService::ApplyPassive(const std::vector<Skill>& skills, Attr attr, LuaPassiveSkills* passives) {
  std::optional<LuaPassiveSkills> own;
  LuaPassiveSkills& interpreter = LuaPassiveSkills::For(attr, passives, own);
  for (const Skill& skill : skills) {
    if (!AbleToUse(skill)) continue;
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
  const Attr result = complete(c, {
                                      [&c](const Attr& a, LuaPassiveSkills& p) { return ApplyMount(GetMount(c), a, &p); },
                                      [&player](const Attr& a, LuaPassiveSkills& p) {
                                        return ApplyPassive(GetPassiveSkills(player), a, &p);
                                      },
                                      [](const Attr& a, LuaPassiveSkills& p) {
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
  return complete(c, {
                         [&c](const Attr& a, LuaPassiveSkills& p) { return ApplyMount(GetMount(c), a, &p); },
                         [&c](const Attr& a, LuaPassiveSkills& p) { return ApplyPassive(GetPassiveSkills(c), a, &p); },
                         [&c](const Attr& a, LuaPassiveSkills& p) {
                           Attr copy = a;
                           return RelicService::ApplyRelicEffects(copy, GetRelics(c), &p);
                         },
                     });
}

void AttributeService::CacheAttr(const Attr& attr) {
  GameSession::saveObject(GameSession::PLAYER_CHAR_ATTR, attr);
  CharService::RecalcutaleMapRange(CharService::GetPlayerChar(), attr);
}

const Attr* AttributeService::GetAttrCached() { return GameSession::getObjectAs<Attr>(GameSession::PLAYER_CHAR_ATTR); }

}  // namespace gloomward
