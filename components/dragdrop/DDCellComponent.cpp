/*
 * Paints a cell's decoration from the item it is given, or resets it to the empty look. Every call
 * sets the visibility of each part again, so nothing lingers from the previous item.
 */
#include "components/dragdrop/DDCellComponent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/ItemInstance.h"
#include "services/ItemQueries.h"
#include "ui/ColorUtil.h"
#include "ui/GameUtil.h"

namespace gloomward {

namespace {

engine::Color withAlpha(engine::Color color, uint8_t alpha) {
  color.a = alpha;
  return color;
}

void paintFrame(engine::Image* frame, engine::Color color) {
  if (frame) frame->outline = color;
}

}  // namespace

// Only the frame and glow depend on `super`; the star and count follow the item alone.
void DDCellComponent::UpdateUI(const ItemInventory* item, bool super) {
  if (!item) {
    paintFrame(frame.get(), DEFAULT_FRAME);
    GameUtil::SetActive(gray.get(), true);
    GameUtil::SetActive(lightRarity.get(), false);
    GameUtil::SetActive(star.get(), false);
    GameUtil::SetActive(count.get(), false);
    return;
  }
  const ItemDetails& details = GetDetails(*item);
  GameUtil::SetActive(gray.get(), false);
  GameUtil::SetActive(star.get(), details.tier > 1);
  const RarityType& rarity = GetRarity(details);
  if (rarity.id > 1) {
    GameUtil::SetActive(lightRarity.get(), true);
    // The glow is fainter than the frame, 90 against 190, until the item is selected and both
    // become opaque.
    if (engine::Image* light = lightRarity.get()) light->outline = withAlpha(rarity.color, super ? 255 : 90);
    paintFrame(frame.get(), withAlpha(rarity.color, super ? 255 : 190));
  } else {
    GameUtil::SetActive(lightRarity.get(), false);
    paintFrame(frame.get(), super ? ColorUtil::white : ColorUtil::grayDefaultSlot);
  }
  const bool groupable = IsGroupable(*item);
  // The text is left stale for an item that does not stack, since the label is hidden next.
  if (engine::Label* label = count.get(); label && groupable) label->text = std::to_string(item->count);
  GameUtil::SetActive(count.get(), groupable);
}

}  // namespace gloomward
