#pragma once

#include <cstdint>

#include "model/PlayerChar.h"
#include "model/Price.h"

namespace gloomward {

// Currency changes of a character, made after the server confirmed them. Each raises
// "ValuesUpdated" so every currency label refreshes.

// "gold", "gem", "keys", "trophies" or "lcoin"; adds when `increment`, subtracts otherwise,
// with no lower bound (callers test with the Has functions first). Spending keys also gives
// one golden key per whole ten keys spent. Throws std::invalid_argument
// "Not possible to AddAmount. currency=" + id for any other currency, changing nothing.
void AddAmount(PlayerChar& character, const Price& price, bool increment);
void AddGold(PlayerChar& character, int32_t count);
void AddGems(PlayerChar& character, int32_t count);
void AddTrophies(PlayerChar& character, int32_t count);
void AddLuckCoin(PlayerChar& character, int32_t count);
void RemoveGold(PlayerChar& character, int32_t count);
void RemoveGem(PlayerChar& character, int32_t count);
void RemoveAmount(PlayerChar& character, const Price& price);
// Keys received (any sign): no golden-key bonus; nothing happens for 0.
void AddKeys(PlayerChar& character, int32_t count);
void SetTrophies(PlayerChar& character, int32_t trophies);

}  // namespace gloomward
