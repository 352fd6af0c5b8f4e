/*
 * Decides once, at start, whether the loaded character's level is below the minimum and applies
 * that one answer to picture, button and hint; a level equal to the minimum counts as reached.
 */
#include "components/DisableForLowLv.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "repository/CharRepository.h"
#include "services/CharLevel.h"
#include "ui/GameUtil.h"

namespace gloomward {

void DisableForLowLv::start() {
  const PlayerChar* character = CharRepository::GetPlayerChar();
  if (!character) return;
  const bool locked = GetLv(*character) < minLv;
  if (auto* picture = image.get()) picture->color.a = locked ? HALF_ALPHA : FULL_ALPHA;
  if (auto* press = button.get()) press->interactable = !locked;
  GameUtil::SetActive(hint.get(), locked);
}

}  // namespace gloomward
