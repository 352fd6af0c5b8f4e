#pragma once

#include <cstddef>

#include "model/FightOpening.h"

namespace gloomward::server {

struct Catalogue;

// Open fights kept per character: a fight left without an end (the player closed the game) gives
// way to the next ones instead of piling up.
inline constexpr size_t PENDING_FIGHTS_KEPT = 3;
inline constexpr size_t MAX_MONSTER_HASH_LENGTH = 128;

// Throws std::invalid_argument saying what was expected unless `fight` names no monster at all
// ("{}") or a catalogue monster at difficulty 1 to 5 with a hash of 1 to 128 letters, digits and
// "_-|.:".
void checkFightOpening(const FightOpening& fight, const Catalogue& catalogue);

}  // namespace gloomward::server
