/*
 * Turns the loaded character's energy into a bar, a text and a countdown. Every path ends in
 * Refresh, which reads the character afresh: start() calls it once, the values event calls it, and
 * update() drives a one-second invoker that calls it.
 */
#include "components/Energy.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "repository/CharRepository.h"
#include "services/Incrementable.h"
#include "ui/EventManager.h"
#include "ui/GameUtil.h"

namespace gloomward {

void Energy::start() {
  Refresh();
  EventManager::StartListening(EventManager::VALUES_UPDATED, this, &Energy::Refresh);
  invoker.emplace(1.0f, [this] { Refresh(); });
}

void Energy::update() {
  if (invoker) invoker->Increment();
}

// Ends the subscription made in start(), which would otherwise outlive the component it points to.
void Energy::onDestroy() { EventManager::StopListening(EventManager::VALUES_UPDATED, this, &Energy::Refresh); }

void Energy::Refresh() {
  const PlayerChar* character = CharRepository::GetPlayerChar();
  if (!character) return;
  // A record without a cap would divide by zero; its bar stays empty.
  const float fill =
      character->maxEnergy > 0 ? static_cast<float>(character->ene) / static_cast<float>(character->maxEnergy) : 0.0f;
  GameUtil::FillAmount(bar.get(), fill);
  GameUtil::SetText(lblenergy.get(), std::to_string(character->ene) + "/" + std::to_string(character->maxEnergy));
  // A missing counter counts as no time left, so the countdown is hidden just as at 0.
  const int64_t span = character->energyInc ? character->energyInc->GetSpan() : 0;
  if (span > 0) {
    if (auto* label = lblnext.get()) label->text = GameUtil::GetTimeSpanString(span);
    GameUtil::SetActive(lblnext.get(), true);
  } else {
    GameUtil::SetActive(lblnext.get(), false);
  }
}

}  // namespace gloomward
