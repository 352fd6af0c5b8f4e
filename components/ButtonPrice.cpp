/*
 * Switches a button between two faces, a price with picture and amount or a free text.
 * addPriceButton builds the parts and hands them to the component, but picks no face; the caller
 * does so with SetPrice or SetFree.
 */
#include "components/ButtonPrice.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"
#include "model/GemShop.h"
#include "services/PriceAmounts.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;

namespace {

// One flag drives all three parts, so price and free text are never switched on together. Missing
// parts are skipped.
void show(engine::Image* icon, engine::Label* amount, engine::Label* freeText, bool priced) {
  if (icon) icon->gameObject().setActive(priced);
  if (amount) amount->gameObject().setActive(priced);
  if (freeText) freeText->gameObject().setActive(!priced);
}

}  // namespace

void ButtonPrice::SetPrice(const Price& price) {
  price_ = price;
  if (auto* i = icon.get()) i->picture = price.GetCurrency().GetSprite();
  if (auto* a = amount.get()) {
    a->text = std::to_string(price.price);
    // The colour is settled at this moment; after the player's balance changes, SetPrice must be
    // called again to refresh it.
    a->style.color = HasAmount(price) ? AFFORDABLE : UNAFFORDABLE;
  }
  show(icon.get(), amount.get(), freeText.get(), true);
}

void ButtonPrice::SetPrice(const PriceGemShop& price) { SetPrice(Price{price.price, price.currency}); }

void ButtonPrice::SetFree() { SetFree(MultilanguageRepository::GetValue("free")); }

void ButtonPrice::SetFree(const std::string& text) {
  if (auto* f = freeText.get()) f->text = text;
  // The last price is left in place, so GetPrice still returns it while the free text shows.
  show(icon.get(), amount.get(), freeText.get(), false);
}

ButtonPrice& addPriceButton(GameObject& parent, const std::string& name, const RectTransform& rect,
                            engine::Color face) {
  engine::Button& button = Theme::addButton(parent, name, rect, "", face);
  GameObject& object = button.gameObject();
  auto& price = object.addComponent<ButtonPrice>();
  // The picture left of the middle, the amount right of it.
  GameObject& iconObject = object.addChild("icon");
  iconObject.rect() = RectTransform::at({0.5f, 0.5f}, {80, 80}, {-70, -4});
  auto& picture = iconObject.addComponent<engine::Image>();
  // Lets a press on the picture reach the button behind it.
  picture.raycastTarget = false;
  price.icon = &picture;
  auto& amount = Theme::addLabel(object, "amount", RectTransform{{0.5f, 0}, {1, 1}, {-20, 0}, {-12, -10}}, "", 46);
  amount.style.horizontal = engine::Align::Start;
  amount.style.bold = true;
  price.amount = &amount;
  engine::Label* caption = Theme::buttonCaption(object);
  // SetFree accepts text of any length, so the caption shrinks to stay within the button.
  if (caption) caption->style.shrinkToFit = true;
  price.freeText = caption;
  return price;
}

}  // namespace gloomward
