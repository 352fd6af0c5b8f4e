#include "services/RelicService.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "rules/lua/LuaError.h"
#include "rules/lua/LuaPassiveSkills.h"
#include "services/CharPossessions.h"
#include "services/CharService.h"
#include "services/InventoryQueries.h"
#include "services/InventoryService.h"

namespace gloomward {

namespace {

bool needs(const Relic& relic, const char* requirement) {
  return std::ranges::find(relic.require, requirement) != relic.require.end();
}

}  // namespace

bool HasEffect(const Relic& relic) { return !relic.effect.empty(); }

bool AbleToUse(const Relic& relic) {
  if (relic.require.empty()) return true;
  const Inventory& inventory = InventoryService::GetInventory();
  if (needs(relic, "staff") && !HasStaff(inventory)) return false;
  if (needs(relic, "bow") && !HasBow(inventory)) return false;
  if (needs(relic, "ddagger") && !HasDoubleDagger(inventory)) return false;
  return true;
}

Attr& RelicService::ApplyPlayerRelicEffects(Attr& attr, LuaPassiveSkills* passives) {
  return ApplyRelicEffects(attr, GetRelics(CharService::GetPlayerChar()), passives);
}

Attr& RelicService::ApplyRelicEffects(Attr& attr, const std::vector<Relic>& relics, LuaPassiveSkills* passives) {
  std::optional<LuaPassiveSkills> own;
  LuaPassiveSkills& interpreter = LuaPassiveSkills::For(attr, passives, own);
  for (const Relic& relic : relics) {
    if (!HasEffect(relic) || !AbleToUse(relic)) continue;
    try {
      interpreter.ExecuteRelic(relic.effect, "relic " + std::to_string(relic.id));
    } catch (const LuaError&) {
      engine::Log::error("Error to execute relic. id=" + std::to_string(relic.id));
    }
  }
  return attr;
}

}  // namespace gloomward
