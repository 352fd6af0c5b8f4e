/*
 * Answers questions about an item instance by joining its own state, such as level and
 * identification, with the catalogue entry found by its id. Each call looks the entry up again.
 */
#include "services/ItemInstance.h"

#include "repository/ItemRepository.h"
#include "rules/BodySlots.h"
#include "services/ItemQueries.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {

const ItemDetails& GetDetails(const ItemInventory& item) { return ItemRepository::GetItemDetailById(item.id); }

bool IsGroupable(const ItemInventory& item) { return GetDetails(item).groupable; }

int32_t GetLevelMininum(const ItemInventory& item) { return GetLevelMininum(GetDetails(item)); }

bool HasLevel(const ItemInventory& item) { return HasLevel(GetDetails(item)); }

bool NeedIdentify(const ItemInventory& item) { return item.needIdentify; }

std::string GetName(const ItemInventory& item) {
  const std::string name = localised(GetDetails(item).name);
  // Level 0 or below gives the bare name; level 3 adds " +3".
  if (item.lv <= 0) return name;
  return name + " +" + std::to_string(item.lv);
}

bool IsHand(const Slot& slot) { return IsHandCode(slot.i); }

// Only the slot code decides; the item in the slot is not looked at.
bool IsEmpty(const Slot& slot) { return slot.i.empty(); }

}  // namespace gloomward
