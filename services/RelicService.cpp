#include "services/RelicService.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "repository/ItemRepository.h"
#include "rules/Requirements.h"
#include "rules/lua/LuaError.h"
#include "rules/lua/LuaPassiveSkills.h"
#include "services/CharPossessions.h"
#include "services/CharService.h"
#include "services/InventoryService.h"

namespace gloomward {

bool HasEffect(const Relic& relic) { return !relic.effect.empty(); }

bool AbleToUse(const Relic& relic) {
  if (relic.require.empty()) return true;
  return AbleToUse(relic, InventoryService::GetInventory(), ItemRepository::GetCatalogue());
}

Attr& RelicService::ApplyPlayerRelicEffects(Attr& attr, LuaPassiveSkills* passives) {
  return ApplyRelicEffects(attr, GetRelics(CharService::GetPlayerChar()), InventoryService::GetInventory(), passives);
}

Attr& RelicService::ApplyRelicEffects(Attr& attr, const std::vector<Relic>& relics, const Inventory& wearer,
                                      LuaPassiveSkills* passives) {
  std::optional<LuaPassiveSkills> own;
  LuaPassiveSkills& interpreter = LuaPassiveSkills::For(attr, passives, own);
  for (const Relic& relic : relics) {
    if (!HasEffect(relic) || !AbleToUse(relic, wearer, ItemRepository::GetCatalogue())) continue;
    try {
      interpreter.ExecuteRelic(relic.effect, "relic " + std::to_string(relic.id));
    } catch (const LuaError&) {
      engine::Log::error("Error to execute relic. id=" + std::to_string(relic.id));
    }
  }
  return attr;
}

}  // namespace gloomward
