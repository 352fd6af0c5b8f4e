/*
 * Registers the panel that lists a chest's chances by rarity. The builder lays out seven rows from
 * a table, each with a coloured stripe, a translated name and an empty label for the chance. It
 * knows no chest: the values are filled in later by finding the labels by name. The close button
 * destroys the whole panel.
 */
#include "components/rewards/PanelDropChance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Widgets.h"
#include "services/RarityType.h"
#include "ui/MultilanguageRepository.h"
#include "ui/PanelUtil.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;

void registerDropChanceTemplate(engine::Templates& templates) {
  templates.add(std::string(PanelUtil::FOLDER) + "dropChance", [](GameObject& root) {
    root.rect() = RectTransform::fill();
    Theme::addBackdrop(root);
    GameObject& panel = Theme::addPanel(root, "panel", {860, 1180});
    auto& title = Theme::addLabel(panel, "title", RectTransform::band(40, 110),
                                  MultilanguageRepository::GetValue("chest_drop_title"), 64, Theme::TITLE);
    title.style.bold = true;
    // Each name is used three times: in the row's name, in the text key and as the name of the
    // label for the chance. "epic" gives "row-epic", "rarity_epic" and "epic", so renaming one
    // entry affects the text lookup and the filling.
    const std::pair<const char*, const RarityType*> rows[] = {
        {"poor", &RarityType::POOR},          {"common", &RarityType::COMMON},       {"rare", &RarityType::RARE},
        {"epic", &RarityType::EPIC},          {"legendary", &RarityType::LEGENDARY}, {"blood", &RarityType::BLOOD},
        {"celestial", &RarityType::CELESTIAL}};
    // Rows are 100 high and 114 apart, which leaves a gap of 14. The seventh starts at 180 + 6 *
    // 114 = 864 and ends at 964, within the panel's 1180.
    float top = 180;
    for (const auto& [name, rarity] : rows) {
      GameObject& row = panel.addChild(std::string("row-") + name);
      row.rect() = RectTransform::band(top, 100, 50);
      row.addComponent<engine::Image>(Theme::BUTTON_DARK, 14);
      // The rarity's colour as a stripe: several of them are too dark to read as text on the row.
      GameObject& stripe = row.addChild("stripe");
      // Anchored to the left edge over the full height, the stripe runs from 14 to 34; the
      // rarity's name starts at 56 to stay clear of it.
      stripe.rect() = RectTransform{{0, 0}, {0, 1}, {14, 14}, {34, -14}};
      // The stripe is only decoration and should not catch taps.
      stripe.addComponent<engine::Image>(rarity->color, 6).raycastTarget = false;
      auto& rarityName =
          Theme::addLabel(row, "rarity", RectTransform{{0, 0}, {0.65f, 1}, {56, 0}, {0, 0}},
                          MultilanguageRepository::GetValue(std::string("rarity_") + name), 46, Theme::TEXT);
      rarityName.style.horizontal = engine::Align::Start;
      // Filled with the chest's chance for this rarity.
      Theme::addLabel(row, name, RectTransform{{0.65f, 0}, {1, 1}, {0, 0}, {-30, 0}}, "", 46, Theme::TEXT)
          .style.horizontal = engine::Align::End;
      top += 114;
    }
    auto& close = Theme::addButton(panel, "btnClose", RectTransform::at({0.5f, 1}, {480, 120}, {0, -90}),
                                   MultilanguageRepository::GetValue("result_close"));
    close.cancel = true;
    GameObject* self = &root;
    close.addListener([self] { self->destroy(); });
  });
}

}  // namespace gloomward
