#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "model/Attr.h"
#include "model/PlayerChar.h"

namespace engine {
class Button;
class GameObject;
class FillBar;
class Image;
class Label;
class Templates;
}  // namespace engine

namespace gloomward {

// The character panel: portrait, name, race, level, experience, power, and buttons to the
// details text, mounts and skins, and relics. Shows the player or, read-only, another character.
class PanelCharInfo : public engine::Component {
 public:
  engine::Ref<engine::Label> txtName;
  engine::Ref<engine::Label> txtRace;
  engine::Ref<engine::Label> txtLevel;
  engine::Ref<engine::Label> txtExp;
  engine::Ref<engine::Label> txtTotalExp;
  engine::Ref<engine::Label> txtPower;
  engine::Ref<engine::FillBar> expBar;
  engine::Ref<engine::Image> portrait;
  engine::Ref<engine::Button> btnDetails;
  engine::Ref<engine::Button> btnMountAndSkin;
  engine::Ref<engine::Button> btnRelics;

  void start() override;

  // The player's values with the cached attribute set; nothing before the inventory is held.
  void UpdatePlayerChar();
  // `attr` may be null: the details text then keeps its last value.
  void UpdateCharInfo(const CharValues& c, const Attr* attr);
  // Shows another character; its panel offers none of the three buttons.
  void SetOtherChar(const CharValues& c, const Attr& attr);

  // The character-details text.
  static std::string GetDetails(const Attr& attr);

 private:
  std::string details_;
};

// A character panel inside `parent`.
PanelCharInfo& addCharInfoPanel(engine::GameObject& parent, const engine::RectTransform& rect);
// The template "Prefabs/panels/char-details" and the panels its buttons open.
void registerCharPanelTemplates(engine::Templates& templates);

}  // namespace gloomward
