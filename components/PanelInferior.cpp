/*
 * Copies the character's gold, keys and gems into three labels at start and on each values event,
 * until destruction ends the subscription. The refs are filled from outside, for instance by
 * addCurrencyCounters.
 */
#include "components/PanelInferior.h"

#include "engine/ui/Label.h"
#include "repository/CharRepository.h"
#include "ui/EventManager.h"
#include "ui/GameUtil.h"

namespace gloomward {

void PanelInferior::start() {
  Refresh();
  EventManager::StartListening(EventManager::VALUES_UPDATED, this, &PanelInferior::Refresh);
}

void PanelInferior::onDestroy() {
  EventManager::StopListening(EventManager::VALUES_UPDATED, this, &PanelInferior::Refresh);
}

void PanelInferior::Refresh() {
  const PlayerChar* character = CharRepository::GetPlayerChar();
  // Without a character the labels keep their last numbers.
  if (!character) return;
  GameUtil::SetText(gold.get(), character->gold);
  GameUtil::SetText(keys.get(), character->k);
  GameUtil::SetText(gems.get(), character->gems);
}

void PanelInferior::Close() { GameUtil::GoHome(); }

}  // namespace gloomward
