/*
 * Builds one cell per currency from a small table of name, picture and target member, then stores
 * each number label in the bar it was given. The labels start at "0" and are not touched again
 * here; PanelInferior::Refresh writes the amounts through those refs.
 */
#include "components/CurrencyCounters.h"

#include "components/PanelInferior.h"
#include "engine/core/Picture.h"
#include "engine/ui/Widgets.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;

void addCurrencyCounters(GameObject& row, PanelInferior& bar, float share, float iconSize) {
  const struct {
    const char* name;
    std::string_view icon;
    engine::Ref<engine::Label> PanelInferior::*label;
  } kinds[] = {{"gold", engine::picture("Images/ui/gold"), &PanelInferior::gold},
               {"keys", engine::picture("Images/ui/keys"), &PanelInferior::keys},
               {"gems", engine::picture("Images/ui/gems"), &PanelInferior::gems}};
  for (int i = 0; i < 3; ++i) {
    // Anchors are fractions of the row: a share of 0.3 gives cells at 0–0.3, 0.3–0.6 and 0.6–0.9,
    // so a share above one third runs past the row's end.
    float left = share * static_cast<float>(i);
    GameObject& cell = row.addChild(kinds[i].name);
    cell.rect() = RectTransform{{left, 0}, {left + share, 1}, {0, 0}, {-20, 0}};
    GameObject& icon = cell.addChild("icon");
    icon.rect() = RectTransform{{0, 0}, {0, 1}, {0, 0}, {iconSize, 0}};
    auto& picture = icon.addComponent<engine::Image>();
    picture.picture = std::string(kinds[i].icon);
    picture.raycastTarget = false;
    auto& value = Theme::addLabel(cell, "value", RectTransform{{0, 0}, {1, 1}, {iconSize + 14, 0}, {0, 0}}, "0", 40);
    value.style.horizontal = engine::Align::Start;
    bar.*kinds[i].label = &value;
  }
}

}  // namespace gloomward
