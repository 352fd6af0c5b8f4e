/*
 * Writes the character's luckcoin into the label on the same game object, at start and on each
 * values event until destruction. Without a loaded character the label keeps its text.
 */
#include "components/LuckCoinValueComponent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "repository/CharRepository.h"
#include "ui/EventManager.h"
#include "ui/GameUtil.h"

namespace gloomward {

void LuckCoinValueComponent::start() {
  ShowValue();
  EventManager::StartListening(EventManager::VALUES_UPDATED, this, &LuckCoinValueComponent::ShowValue);
}

void LuckCoinValueComponent::onDestroy() {
  // The arguments mirror those in start(), so the same subscription is ended.
  EventManager::StopListening(EventManager::VALUES_UPDATED, this, &LuckCoinValueComponent::ShowValue);
}

void LuckCoinValueComponent::ShowValue() {
  if (const PlayerChar* character = CharRepository::GetPlayerChar())
    GameUtil::SetText(gameObject().getComponent<engine::Label>(), character->luckcoin);
}

}  // namespace gloomward
