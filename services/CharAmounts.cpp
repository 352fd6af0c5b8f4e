#include "services/CharAmounts.h"

#include <cstdlib>
#include <stdexcept>

#include "ui/EventManager.h"

namespace gloomward {
namespace {

constexpr int32_t KEYS_PER_GOLDEN_KEY = 10;

int32_t* fieldOf(PlayerChar& character, const std::string& currency) {
  if (currency == GOLD.id) return &character.gold;
  if (currency == GEM.id) return &character.gems;
  if (currency == KEYS.id) return &character.k;
  if (currency == TROPHIES.id) return &character.trophies;
  if (currency == G_KEYS.id) return &character.luckcoin;
  return nullptr;
}

}  // namespace

void AddAmount(PlayerChar& character, const Price& price, bool increment) {
  int32_t* field = fieldOf(character, price.currency);
  if (!field) throw std::invalid_argument("Not possible to AddAmount. currency=" + price.currency);
  *field = increment ? *field + price.price : *field - price.price;
  if (price.currency == KEYS.id && !increment) {
    // 64 bits: the magnitude of the lowest int32 does not fit in one.
    const auto bonus = static_cast<int32_t>(std::llabs(static_cast<long long>(price.price)) / KEYS_PER_GOLDEN_KEY);
    if (bonus > 0) AddLuckCoin(character, bonus);
  }
  EventManager::TriggerEvent(EventManager::VALUES_UPDATED);
}

void AddGold(PlayerChar& character, int32_t count) { AddAmount(character, Price(count, GOLD), true); }

void AddGems(PlayerChar& character, int32_t count) { AddAmount(character, Price(count, GEM), true); }

void AddTrophies(PlayerChar& character, int32_t count) { AddAmount(character, Price(count, TROPHIES), true); }

void AddLuckCoin(PlayerChar& character, int32_t count) { AddAmount(character, Price(count, G_KEYS), true); }

void RemoveGold(PlayerChar& character, int32_t count) { AddAmount(character, Price(count, GOLD), false); }

void RemoveGem(PlayerChar& character, int32_t count) { AddAmount(character, Price(count, GEM), false); }

void RemoveAmount(PlayerChar& character, const Price& price) { AddAmount(character, price, false); }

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
