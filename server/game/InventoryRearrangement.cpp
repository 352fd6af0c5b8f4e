/*
 * Judges a proposed inventory against the held one in four steps: body ids, numbered ids, items,
 * then equipment. The equipment check comes last because it relies on body ids that are valid and
 * used once. The steps read both inventories without changing them, and the first fault ends the
 * run.
 */
#include "server/game/InventoryRearrangement.h"

#include <set>
#include <stdexcept>
#include <string>

#include "rules/BodySlots.h"
#include "rules/Levels.h"
#include "rules/Slots.h"
#include "server/game/BodyPlacement.h"
#include "server/game/ItemConservation.h"

namespace gloomward::server {
namespace {

void checkUsedOnce(const Slot& slot, std::set<std::string>& used) {
  if (!used.insert(slot.i).second) throw std::invalid_argument("Slot " + slot.i + " holds two items.");
}

void checkBodyIds(const std::vector<Slot>& body) {
  std::set<std::string> used;
  for (const Slot& slot : body) {
    if (!IsBodyCode(slot.i)) {
      throw std::invalid_argument("\"" + slot.i +
                                  "\" is no body slot; they are han1, han2, hel, arm, bel, pan, boo, pau, glo, "
                                  "bra, rin1, rin2 and nec.");
    }
    checkUsedOnce(slot, used);
  }
}

std::string rowsBought(int32_t rows) {
  return rows == 1 ? "1 row is bought" : std::to_string(rows) + " rows are bought";
}

// Two limits apply. A number at or past what all rows together give is no slot at all, while a
// lower one past the bought rows is merely locked, and each case has its own message. The
// blacksmith's slots are exempt from both, as their numbers do not depend on rows.
void checkNumberedIds(const std::vector<Slot>& slots, int32_t rows) {
  const int32_t allSlots = UnlockedSlotCount(ALL_ROWS);
  const int32_t unlocked = UnlockedSlotCount(rows);
  std::set<std::string> used;
  for (const Slot& slot : slots) {
    const auto number = SlotNumber(slot.i);
    const bool blacksmith = IsBlacksmithSlot(slot.i);
    if (!number || (*number >= allSlots && !blacksmith)) {
      throw std::invalid_argument("\"" + slot.i + "\" is no slot number; the backpack and chests are \"0\" to \"" +
                                  std::to_string(allSlots - 1) +
                                  "\", the blacksmith's slots \"500\", \"510\" and \"520\".");
    }
    if (*number >= unlocked && !blacksmith) {
      throw std::invalid_argument("Slot " + slot.i + " is locked; " + rowsBought(rows) + ".");
    }
    checkUsedOnce(slot, used);
  }
}

}  // namespace

void checkRearrangement(const Inventory& held, const Inventory& proposed, const PlayerChar& character,
                        const Catalogue& catalogue) {
  checkBodyIds(proposed.body);
  checkNumberedIds(proposed.slots, character.shop.slot);
  checkSameItems(held, proposed, catalogue);
  // The level comes from the character's own record, so nothing in the proposal can influence it.
  checkBody(proposed.body, catalogue, LevelFromExp(character.exp, character.maxLevel));
}

}  // namespace gloomward::server
