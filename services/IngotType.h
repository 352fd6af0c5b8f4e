#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace gloomward {

// The ingot of one rarity: an ordinary catalogue item ("mat1" to "mat7") that the blacksmith
// uses and transforms, five into one of the next rarity.
struct IngotType {
  std::string_view id;     // catalogue id of the ingot item
  int32_t rarity;          // 1 to 7
  std::string_view img;    // picture under "Items/ingot/"
  int32_t transformPrice;  // gold for turning five of these into one of the next rarity

  static const IngotType POOR;
  static const IngotType COMMON;
  static const IngotType RARE;
  static const IngotType EPIC;
  static const IngotType LEGENDARY;
  static const IngotType BLOOD;
  static const IngotType CELESTIAL;

  // Throws std::out_of_range "Rarity not found. rarity=" + rarity outside 1 to 7.
  static const IngotType& GetIngotType(int32_t rarity);

  // The picture "Items/ingot/" + img; throws as GameUtil::LoadImage when it is missing.
  std::string GetSprite() const;
  // The localised name of the ingot's catalogue entry; throws as
  // ItemRepository::GetItemDetailById.
  std::string ToString() const;
};

inline constexpr IngotType IngotType::POOR{"mat1", 1, "poor", 10};
inline constexpr IngotType IngotType::COMMON{"mat2", 2, "common", 40};
inline constexpr IngotType IngotType::RARE{"mat3", 3, "rare", 100};
inline constexpr IngotType IngotType::EPIC{"mat4", 4, "epic", 500};
inline constexpr IngotType IngotType::LEGENDARY{"mat5", 5, "legendary", 1000};
inline constexpr IngotType IngotType::BLOOD{"mat6", 6, "blood", 5000};
// The last rarity has nothing to turn into; its price keeps the transformation out of reach.
inline constexpr IngotType IngotType::CELESTIAL{"mat7", 7, "celestial", 100000000};

// The table in rarity order.
inline constexpr std::array<const IngotType*, 7> INGOT_TYPES{
    &IngotType::POOR,      &IngotType::COMMON, &IngotType::RARE,     &IngotType::EPIC,
    &IngotType::LEGENDARY, &IngotType::BLOOD,  &IngotType::CELESTIAL};

}  // namespace gloomward
