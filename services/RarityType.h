#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace gloomward {

// One of the seven item rarities. The colour paints item names, slot frames and relic
// frames; the name is shown untranslated.
struct RarityType {
  int32_t id;
  std::string_view name;
  engine::Color color;

  static const RarityType POOR;
  static const RarityType COMMON;
  static const RarityType RARE;
  static const RarityType EPIC;
  static const RarityType LEGENDARY;
  static const RarityType BLOOD;
  static const RarityType CELESTIAL;

  // Throws std::out_of_range "GetRarityTypeFromId - Rarity not found. rarityId=" + id for an
  // id outside 1 to 7.
  static const RarityType& GetRarityTypeFromId(int32_t rarityId);
};

inline constexpr RarityType RarityType::POOR{1, "Poor", {100, 100, 100, 255}};
inline constexpr RarityType RarityType::COMMON{2, "Common", {255, 255, 255, 255}};
inline constexpr RarityType RarityType::RARE{3, "Rare", {0, 136, 255, 255}};
inline constexpr RarityType RarityType::EPIC{4, "Epic", {191, 0, 191, 255}};
inline constexpr RarityType RarityType::LEGENDARY{5, "Legendary", {255, 150, 0, 255}};
inline constexpr RarityType RarityType::BLOOD{6, "Blood", {255, 0, 0, 255}};
inline constexpr RarityType RarityType::CELESTIAL{7, "Celestial", {255, 230, 0, 255}};

// The table in rarity order.
inline constexpr std::array<const RarityType*, 7> RARITY_TYPES{
    &RarityType::POOR,      &RarityType::COMMON, &RarityType::RARE,     &RarityType::EPIC,
    &RarityType::LEGENDARY, &RarityType::BLOOD,  &RarityType::CELESTIAL};

}  // namespace gloomward
