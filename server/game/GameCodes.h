#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gloomward::server {

// The fixed vocabularies content is checked against beyond those of rules/ (currencies, races,
// body slots, weapons, item attributes, skill and relic requirements, slot rows).

inline constexpr std::array<std::string_view, 7> NPC_IDS = {"rachel",    "merkur", "barrel",   "djoo",
                                                            "ancient-d", "troll",  "old-woman"};
inline constexpr std::array<std::string_view, 3> MOUNTS = {"horse", "wolf", "dragon"};

// Main types of stackable goods: consumables ("foo"), ingots, and trade goods for NPC levels.
inline constexpr std::array<std::string_view, 3> GOODS = {"foo", "ingot", "res"};

inline constexpr std::array<std::string_view, 5> SKILL_TREES = {"adv", "war", "mag", "ass", "oth"};
inline constexpr std::array<std::string_view, 3> SKILL_KINDS = {"a", "p", "e"};

inline constexpr int32_t MIN_RARITY = 1;
inline constexpr int32_t MAX_RARITY = 7;
inline constexpr int32_t MAX_NPC_LEVEL = 6;

template <size_t N>
bool isOneOf(std::string_view value, const std::array<std::string_view, N>& codes) {
  return std::find(codes.begin(), codes.end(), value) != codes.end();
}

}  // namespace gloomward::server
