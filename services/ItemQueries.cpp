/*
 * Answers questions about one catalogue entry by handing its fields to the type rules, the rarity
 * table, the image loader or the loaded character's level.
 */
#include "services/ItemQueries.h"

#include "services/CharLevel.h"
#include "services/CharService.h"
#include "ui/ColorUtil.h"
#include "ui/GameUtil.h"

namespace gloomward {

// This is the item's own list, so a change made through the reference changes the entry.
std::vector<std::string>& GetTypes(ItemDetails& item) { return item.type; }

void AddType(ItemDetails& item, const std::string& code) { item.type.push_back(code); }

engine::Color GetColor(const ItemDetails& item) {
  return item.r == RarityType::BLOOD.id ? ColorUtil::red : ColorUtil::white;
}

std::string GetSprite(const ItemDetails& item) {
  return GameUtil::LoadImage("Items/" + GetMainType(item) + "/" + item.img);
}

const RarityType& GetRarity(const ItemDetails& item) { return RarityType::GetRarityTypeFromId(item.r); }

bool HasLevel(const ItemDetails& item) { return GetLv(CharService::GetPlayerChar()) >= GetLevelMininum(item); }

}  // namespace gloomward
