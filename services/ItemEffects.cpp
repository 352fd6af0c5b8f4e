#include "services/ItemEffects.h"

#include "engine/core/Log.h"
#include "services/CharService.h"
#include "ui/DialogUtil.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {

void Use(const UseEffect& effect) {
  if (effect.recoverEnergy > 0) {
    CharService::RecoverEnergyDrink(effect.recoverEnergy);
    DialogUtil::Ok("HumM!", MultilanguageRepository::GetValue("energy_restaured", CharService::GetPlayerChar().ene));
  } else if (effect.attract > 0) {
    engine::Log::warning("War horn used: no map screen to summon monsters on yet.");
  }
}

}  // namespace gloomward
