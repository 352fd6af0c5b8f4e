#pragma once

#include <cstdint>
#include <optional>

namespace gloomward {

// What the map shows a player and how close a tap must be.

// The strongest monster power a character of this level is shown (levels 1 to 7); nothing
// above: every monster.
std::optional<int32_t> MaxMonsterPowerAtLevel(int32_t level);
bool IsMonsterShownAtLevel(int32_t monsterPower, int32_t level);

// The difficulty 1..5 the pre-battle screen suggests: the first of the multipliers 1, 2, 4, 7,
// 10 that lifts the monster's power to the character's (the first counts as 1), else 5.
int32_t RecommendedDifficulty(int32_t monsterPower, int32_t characterPower);

// The reach circle's radius in world units for a map range: 22 at the default 1.87.
float ReachRadius(double mapRange);
// A marker is in reach strictly inside the radius.
bool IsInReach(double distance, double mapRange);

// An object lives `lifetimeMs` from its arrival; a war-horn monster never expires.
bool IsExpired(int64_t nowMs, int64_t arrivedMs, int64_t lifetimeMs);
bool IsMonsterExpired(int64_t nowMs, int64_t arrivedMs, int64_t lifetimeMs, bool horn);

}  // namespace gloomward
