#include "services/ItemInstance.h"

#include "repository/ItemRepository.h"
#include "services/ItemQueries.h"
#include "services/ItemService.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {

namespace {

constexpr int32_t MAX_IMPROVEMENT = 5;

}  // namespace

const ItemDetails& GetDetails(const ItemInventory& item) { return ItemRepository::GetItemDetailById(item.id); }

bool IsGroupable(const ItemInventory& item) { return GetDetails(item).groupable; }

int32_t GetLevelMininum(const ItemInventory& item) { return GetLevelMininum(GetDetails(item)); }

bool HasLevel(const ItemInventory& item) { return HasLevel(GetDetails(item)); }

bool NeedIdentify(const ItemInventory& item) { return item.needIdentify; }

std::string GetName(const ItemInventory& item) {
  const std::string name = localised(GetDetails(item).name);
  if (item.lv <= 0) return name;
  return name + " +" + std::to_string(item.lv);
}

ItemAttribute GetPrimaryBase(const ItemInventory& item) { return ItemAttribute(item.p); }

ItemAttribute GetPrimaryUpdated(const ItemInventory& item) {
  const ItemAttribute base = GetPrimaryBase(item);
  return ItemAttribute(base.name, base.GetValuePrimary(item.lv));
}

int32_t GetNextImprovement(const ItemInventory& item) {
  const ItemAttribute base = GetPrimaryBase(item);
  return base.GetValuePrimary(item.lv + 1) - base.GetValuePrimary(item.lv);
}

bool IsLevelMax(const ItemInventory& item) { return item.lv >= MAX_IMPROVEMENT; }

void LvUpItem(ItemInventory& item) { ++item.lv; }

Attr RecalculateAttributes(const ItemInventory& item) {
  Attr attr;
  GetPrimaryUpdated(item).AddTo(attr);
  for (const std::string& secondary : item.s) SumAttr(attr, secondary);
  return attr;
}

void SumAttr(Attr& attr, const std::string& text) { ItemAttribute(text).AddTo(attr); }

bool IsHand(const Slot& slot) { return ItemService::IsHand(slot.i); }

bool IsEmpty(const Slot& slot) { return slot.i.empty(); }

bool CompareTo(const Slot& a, const Slot& b) { return a.i < b.i; }

}  // namespace gloomward
