/*
 * Applies a consumable's effect, either directly on the character's energy or through a callback
 * held in one static function object, which stays empty until SetWarHornUse fills it.
 */
#include "services/ItemEffects.h"

#include <utility>

#include "engine/core/Log.h"
#include "services/CharService.h"
#include "ui/DialogUtil.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {
namespace {

std::function<void()>& warHornUse() {
  static std::function<void()> use;
  return use;
}

}  // namespace

void SetWarHornUse(std::function<void()> use) { warHornUse() = std::move(use); }

void Use(const UseEffect& effect) {
  if (effect.recoverEnergy > 0) {
    CharService::RecoverEnergyDrink(effect.recoverEnergy);
    // Follows the recovery, so the text shows the energy with the drink already added.
    DialogUtil::Ok("HumM!", MultilanguageRepository::GetValue("energy_restaured", CharService::GetPlayerChar().ene));
  } else if (effect.attract > 0) {
    if (warHornUse())
      warHornUse()();
    else
      engine::Log::warning("War horn used: no map screen to summon monsters on yet.");
  }
}

}  // namespace gloomward
