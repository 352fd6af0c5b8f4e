/*
 * Builds the reward rows that the result panel and the items panel put into their lists. Both
 * addLootRow overloads start from the same bare row, then add a picture, a name on the left and a
 * number on the right. One takes a currency id, the other an item whose details are looked up by
 * id.
 */
#include "components/rewards/LootItemList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"
#include "model/CurrencyType.h"
#include "model/Inventory.h"
#include "repository/ItemRepository.h"
#include "services/ItemQueries.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;

namespace {

constexpr float ROW_HEIGHT = 110;

GameObject& addRow(GameObject& list, const std::string& name) {
  GameObject& row = list.addChild(name);
  // Every row gets the top 0; placing the rows below each other is left to the list they are added
  // to.
  row.rect() = RectTransform::band(0, ROW_HEIGHT);
  row.addComponent<engine::Image>(Theme::BUTTON_DARK, 16);
  return row;
}

void addPicture(GameObject& row, const std::string& path) {
  Theme::addPicture(row, "picture", RectTransform::at({0, 0.5f}, {90, 90}, {70, 0}), path);
}

engine::Label& addText(GameObject& row, const std::string& name, const RectTransform& rect, const std::string& text,
                       engine::Color color) {
  auto& label = Theme::addLabel(row, name, rect, text, 44, color);
  label.style.horizontal = engine::Align::Start;
  return label;
}

}  // namespace

// The amount is not filtered: 0 or a negative number gets a row too, so callers decide what is
// worth showing.
GameObject& addLootRow(GameObject& list, const std::string& currencyId, int32_t amount) {
  GameObject& row = addRow(list, "loot-" + currencyId);
  // Experience shows a text label in the place where other currencies have their picture.
  if (currencyId == EXP.id)
    Theme::addLabel(row, "txtExp", RectTransform::at({0, 0.5f}, {120, 90}, {70, 0}),
                    MultilanguageRepository::GetValue("result_exp"), 40, Theme::TITLE);
  else
    addPicture(row, CurrencyType::GetCurrency(currencyId).GetSprite());
  addText(row, "txtName", RectTransform{{0, 0}, {0.7f, 1}, {150, 0}, {0, 0}},
          MultilanguageRepository::GetValue(std::string(currencyId)), Theme::TEXT);
  // addText aligns to the start, so the number is turned to the right edge afterwards. Name and
  // amount split the row at 70 percent of its width.
  addText(row, "txtAmount", RectTransform{{0.7f, 0}, {1, 1}, {0, 0}, {-30, 0}}, std::to_string(amount), Theme::TITLE)
      .style.horizontal = engine::Align::End;
  return row;
}

// Only item.id is read here, so a caller may pass an ItemInventory with nothing else filled in, as
// PanelItems does.
GameObject& addLootRow(GameObject& list, const ItemInventory& item, int32_t count) {
  // The longer prefix keeps an item's row name apart from a currency's, even if the ids were
  // equal.
  GameObject& row = addRow(list, "loot-item-" + item.id);
  const ItemDetails& details = ItemRepository::GetItemDetailById(item.id);
  addPicture(row, GetSprite(details));
  addText(row, "txtName", RectTransform{{0, 0}, {0.8f, 1}, {150, 0}, {0, 0}}, localised(details.name),
          GetColor(details));
  addText(row, "txtAmount", RectTransform{{0.8f, 0}, {1, 1}, {0, 0}, {-30, 0}}, std::to_string(count), Theme::TITLE)
      .style.horizontal = engine::Align::End;
  return row;
}

}  // namespace gloomward
