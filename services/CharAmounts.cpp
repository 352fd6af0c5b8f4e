/*
 * Applies currency changes to a character record and raises the event that refreshes the labels.
 * Most of the helpers build a Price and go through AddAmount; AddKeys and SetTrophies write their
 * field directly.
 */
#include "services/CharAmounts.h"

#include "rules/Currencies.h"
#include "ui/EventManager.h"

namespace gloomward {

// ChangeAmount returns the golden keys earned: spending 25 keys gives 2. Those are added by a
// nested AddAmount, so the event is raised twice in that case.
void AddAmount(PlayerChar& character, const Price& price, bool increment) {
  const int32_t goldenKeys = ChangeAmount(character, price, increment);
  if (goldenKeys > 0) AddLuckCoin(character, goldenKeys);
  EventManager::TriggerEvent(EventManager::VALUES_UPDATED);
}

void AddGold(PlayerChar& character, int32_t count) { AddAmount(character, Price(count, GOLD), true); }

void AddGems(PlayerChar& character, int32_t count) { AddAmount(character, Price(count, GEM), true); }

void AddTrophies(PlayerChar& character, int32_t count) { AddAmount(character, Price(count, TROPHIES), true); }

void AddLuckCoin(PlayerChar& character, int32_t count) { AddAmount(character, Price(count, G_KEYS), true); }

void RemoveGold(PlayerChar& character, int32_t count) { AddAmount(character, Price(count, GOLD), false); }

void RemoveGem(PlayerChar& character, int32_t count) { AddAmount(character, Price(count, GEM), false); }

void RemoveAmount(PlayerChar& character, const Price& price) { AddAmount(character, price, false); }

// Bypassing AddAmount keeps a negative count from earning golden keys, as it would if it were
// treated as spending.
void AddKeys(PlayerChar& character, int32_t count) {
  if (count == 0) return;
  character.k += count;
  EventManager::TriggerEvent(EventManager::VALUES_UPDATED);
}

void SetTrophies(PlayerChar& character, int32_t trophies) {
  character.trophies = trophies;
  EventManager::TriggerEvent(EventManager::VALUES_UPDATED);
}

}  // namespace gloomward
