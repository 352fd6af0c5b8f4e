/*
 * Checks the monster a fight is opened against. A fight that names none passes at once; otherwise
 * difficulty, monster id and hash are judged in that order.
 */
#include "server/game/FightOpenings.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "server/catalogue/Catalogue.h"

namespace gloomward::server {
namespace {

// Compares ASCII ranges directly, so the locale has no say and the bytes of an accented UTF-8
// letter are refused.
bool isHashCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '|' || c == '.' || c == ':';
}

// All three fields must be blank together: with an empty hash and id 0 but difficulty 1, the fight
// still goes through the full checks.
bool namesNoMonster(const FightOpening& fight) {
  return fight.monsterHash.empty() && fight.monsterId == 0 && fight.difficult == 0;
}

}  // namespace

void checkFightOpening(const FightOpening& fight, const Catalogue& catalogue) {
  if (namesNoMonster(fight)) return;
  if (fight.difficult < 1 || fight.difficult > 5) {
    throw std::invalid_argument("The difficulty (difficult) is 1 to 5, not " + std::to_string(fight.difficult) + ".");
  }
  const bool known = std::ranges::any_of(
      catalogue.monsters, [&](const MonsterKind& monster) { return monster.record.id == fight.monsterId; });
  if (!known) throw std::invalid_argument("There is no monster with id " + std::to_string(fight.monsterId) + ".");
  if (fight.monsterHash.empty() || fight.monsterHash.size() > MAX_MONSTER_HASH_LENGTH ||
      !std::ranges::all_of(fight.monsterHash, isHashCharacter)) {
    throw std::invalid_argument(
        "The monster's hash (monsterHash) is 1 to 128 letters, digits and \"_-|.:\", as the map sent it.");
  }
}

}  // namespace gloomward::server
