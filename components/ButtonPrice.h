#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "model/Price.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
struct RectTransform;
}  // namespace engine

namespace gloomward {

struct PriceGemShop;

// A button that shows what its action costs: the currency's picture and the amount, white when
// the player can pay and red when not, or a "free" text instead.
class ButtonPrice : public engine::Component {
 public:
  static constexpr engine::Color AFFORDABLE{255, 255, 255, 255};
  static constexpr engine::Color UNAFFORDABLE{235, 72, 60, 255};

  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Label> amount;
  engine::Ref<engine::Label> freeText;

  void SetPrice(const Price& price);
  void SetPrice(const PriceGemShop& price);
  // The localised "free", or the given text, in place of icon and amount.
  void SetFree();
  void SetFree(const std::string& text);
  const Price& GetPrice() const { return price_; }

 private:
  Price price_;
};

// A button made by Theme::addButton whose caption gives way to a price: the picture and the
// amount side by side, or the free text.
ButtonPrice& addPriceButton(engine::GameObject& parent, const std::string& name, const engine::RectTransform& rect,
                            engine::Color face);

}  // namespace gloomward
