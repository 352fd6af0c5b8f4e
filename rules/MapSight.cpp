/*
 * Holds the map's visibility, difficulty, reach and lifetime rules as pure functions of their
 * arguments.
 */
#include "rules/MapSight.h"

#include <array>

namespace gloomward {
namespace {

constexpr std::array<int32_t, 7> POWER_LIMITS = {70, 130, 180, 240, 300, 360, 400};  // levels 1 to 7
constexpr std::array<int64_t, 5> DIFFICULTY_MULTIPLIERS = {1, 2, 4, 7, 10};

}  // namespace

std::optional<int32_t> MaxMonsterPowerAtLevel(int32_t level) {
  if (level < 1 || level > static_cast<int32_t>(POWER_LIMITS.size())) return std::nullopt;
  return POWER_LIMITS[level - 1];
}

bool IsMonsterShownAtLevel(int32_t monsterPower, int32_t level) {
  const auto limit = MaxMonsterPowerAtLevel(level);
  // An empty limit hides nothing, so levels below 1 show every monster just as those above 7 do.
  return !limit || monsterPower <= *limit;
}

int32_t RecommendedDifficulty(int32_t monsterPower, int32_t characterPower) {
  // In 64 bits: a product past int32 would otherwise wrap and suggest an easy fight.
  for (int32_t i = 0; i < static_cast<int32_t>(DIFFICULTY_MULTIPLIERS.size()); ++i) {
    // Monster 100 against character 350: 100 and 200 fall short, 400 reaches it at index 2, so the
    // answer is 2. Indexes 0 and 1 both give 1.
    if (DIFFICULTY_MULTIPLIERS[i] * monsterPower >= characterPower) return i == 0 ? 1 : i;
  }
  return 5;
}

float ReachRadius(double mapRange) { return static_cast<float>((mapRange * 1200 + 300) * 22 / 2544); }

bool IsInReach(double distance, double mapRange) { return distance < ReachRadius(mapRange); }

// An object whose age equals its lifetime exactly is still alive.
bool IsExpired(int64_t nowMs, int64_t arrivedMs, int64_t lifetimeMs) { return nowMs - arrivedMs > lifetimeMs; }

bool IsMonsterExpired(int64_t nowMs, int64_t arrivedMs, int64_t lifetimeMs, bool horn) {
  return !horn && IsExpired(nowMs, arrivedMs, lifetimeMs);
}

}  // namespace gloomward
