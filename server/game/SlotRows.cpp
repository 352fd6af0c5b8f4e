/*
 * Sells the next slot row; the checks and the payment come before the row count is raised, so a
 * throw on the way leaves that count as it was.
 */
#include "server/game/SlotRows.h"

#include <stdexcept>
#include <string>

#include "server/game/Payment.h"

namespace gloomward::server {

void buySlotRow(PlayerChar& character, const GameParams& params) {
  const int32_t rows = character.shop.slot;
  if (character.HasAllSlots()) throw std::invalid_argument("Char already have all slots.");
  if (rows < 0 || static_cast<size_t>(rows) >= params.slotsPrices.size()) {
    throw std::invalid_argument("No price is set for row " + std::to_string(rows + 1) + " in slotsPrices.");
  }
  // With two rows bought, this charges slotsPrices[2] under the label "Row 3".
  pay(character, params.slotsPrices[static_cast<size_t>(rows)], "Row " + std::to_string(rows + 1));
  character.shop.slot = rows + 1;
}

}  // namespace gloomward::server
