/*
 * Derives an item's attributes from its wire texts: the primary text is parsed and raised to the
 * item's level, while the secondaries are parsed and summed unraised.
 */
#include "rules/ItemGrowth.h"

namespace gloomward {

ItemAttribute GetPrimaryBase(const ItemInventory& item) { return ItemAttribute(item.p); }

ItemAttribute GetPrimaryUpdated(const ItemInventory& item) {
  const ItemAttribute base = GetPrimaryBase(item);
  return ItemAttribute(base.name, base.GetValuePrimary(item.lv));
}

// Does not stop at MAX_IMPROVEMENT: at +5 it still answers for +6.
int32_t GetNextImprovement(const ItemInventory& item) {
  const ItemAttribute base = GetPrimaryBase(item);
  return base.GetValuePrimary(item.lv + 1) - base.GetValuePrimary(item.lv);
}

bool IsLevelMax(const ItemInventory& item) { return item.lv >= MAX_IMPROVEMENT; }

// Does not check the cap; ask IsLevelMax first.
void LvUpItem(ItemInventory& item) { ++item.lv; }

Attr RecalculateAttributes(const ItemInventory& item) {
  Attr attr;
  GetPrimaryUpdated(item).AddTo(attr);
  for (const std::string& secondary : item.s) SumAttr(attr, secondary);
  return attr;
}

void SumAttr(Attr& attr, const std::string& text) { ItemAttribute(text).AddTo(attr); }

}  // namespace gloomward
