/*
 * Finds an ingot's static record by its rarity and derives its picture and display name from that
 * record.
 */
#include "services/IngotType.h"

#include <stdexcept>

#include "repository/ItemRepository.h"
#include "ui/GameUtil.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {

const IngotType& IngotType::GetIngotType(int32_t rarity) {
  for (const IngotType* ingot : INGOT_TYPES)
    if (ingot->rarity == rarity) return *ingot;
  throw std::out_of_range("Rarity not found. rarity=" + std::to_string(rarity));
}

std::string IngotType::GetSprite() const { return GameUtil::LoadImage("Items/ingot/" + std::string(img)); }

// The table holds no name: it is looked up in the item catalogue by id at each call.
std::string IngotType::ToString() const { return localised(ItemRepository::GetItemDetailById(std::string(id)).name); }

}  // namespace gloomward
