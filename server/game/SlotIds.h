#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace gloomward::server {

inline constexpr int32_t BACKPACK_SLOTS = 18;  // "0" to "17", always unlocked
inline constexpr int32_t SLOTS_PER_ROW = 6;    // a bought row unlocks six chest slots
// The blacksmith's drop slots: improve, melt, identify. An item left there stays in `slots`.
inline constexpr std::array<std::string_view, 3> BLACKSMITH_SLOTS = {"500", "510", "520"};

// Numbered slots unlocked with `rows` rows bought: "0" up to this count - 1.
int32_t unlockedSlotCount(int32_t rows);

// The number of a slot id written in plain decimal ("7"; not "07", "+7" or "7 "); nothing
// for any other text.
std::optional<int32_t> slotNumber(std::string_view id);

}  // namespace gloomward::server
