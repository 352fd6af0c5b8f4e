#include "services/ItemQueries.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "services/CharLevel.h"
#include "services/CharService.h"
#include "services/ItemService.h"
#include "ui/ColorUtil.h"
#include "ui/GameUtil.h"

namespace gloomward {

namespace {

bool hasType(const ItemDetails& item, const std::string& code) {
  return std::ranges::find(item.type, code) != item.type.end();
}

// Required level by rarity 1 to 7.
constexpr std::array<int32_t, 7> TIER1_LEVELS{0, 0, 0, 3, 5, 10, 15};
constexpr std::array<int32_t, 7> TIER2_LEVELS{12, 14, 16, 18, 20, 22, 25};

}  // namespace

std::vector<std::string>& GetTypes(ItemDetails& item) { return item.type; }

void AddType(ItemDetails& item, const std::string& code) { item.type.push_back(code); }

const std::string& GetMainType(const ItemDetails& item) {
  if (item.type.empty()) throw std::invalid_argument("Item has no type codes. id=" + item.id);
  return item.type.front();
}

bool IsWeapon(const ItemDetails& item) { return ItemService::IsWeapon(GetMainType(item)); }
bool IsFood(const ItemDetails& item) { return hasType(item, "foo"); }
bool IsConsumable(const ItemDetails& item) { return IsFood(item); }
bool Is2H(const ItemDetails& item) { return hasType(item, "2h"); }
bool IsDagger(const ItemDetails& item) { return hasType(item, "dag"); }
bool IsShield(const ItemDetails& item) { return hasType(item, "shi"); }
bool IsBow(const ItemDetails& item) { return hasType(item, "bow"); }
bool IsStaff(const ItemDetails& item) { return hasType(item, "sta"); }

engine::Color GetColor(const ItemDetails& item) {
  return item.r == RarityType::BLOOD.id ? ColorUtil::red : ColorUtil::white;
}

std::string GetSprite(const ItemDetails& item) { return GameUtil::LoadImage("Items/" + GetMainType(item) + "/" + item.img); }

const RarityType& GetRarity(const ItemDetails& item) { return RarityType::GetRarityTypeFromId(item.r); }

int32_t GetLevelMininum(const ItemDetails& item) {
  if (IsFood(item) || item.groupable) return 0;
  // An unknown rarity needs no level here; GetRarity reports it where it matters.
  if (item.r < 1 || item.r > 7) return 0;
  if (item.tier == 1) return TIER1_LEVELS[item.r - 1];
  if (item.tier == 2) return TIER2_LEVELS[item.r - 1];
  return 0;
}

bool HasLevel(const ItemDetails& item) { return GetLv(CharService::GetPlayerChar()) >= GetLevelMininum(item); }

}  // namespace gloomward
