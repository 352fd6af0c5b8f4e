/*
 * Builds the level-up panel as a template and gives it its behaviour. The template lays out the
 * widgets and stores the level label and the reward button in the component; start() then fills
 * the label and attaches the button's listener. Pressing the button ends the panel's life and
 * requests the reward.
 */
#include "components/LvUpPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Picture.h"
#include "engine/core/Templates.h"
#include "engine/ui/Widgets.h"
#include "repository/CharRepository.h"
#include "services/CharLevel.h"
#include "services/RewardService.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;

void LvUpPanel::start() {
  if (const PlayerChar* character = CharRepository::GetPlayerChar())
    if (auto* label = levelText.get())
      label->text = MultilanguageRepository::GetValue("lvl_up_level", GetLv(*character));
  if (auto* button = rewardButton.get())
    button->addListener([this] {
      LockUtil::UnlockMap();
      // The reward call after this uses no member, so it does not depend on the panel still being
      // there.
      gameObject().destroy();
      RewardService::GetLvUpReward({});
    });
}

void registerLvUpTemplate(engine::Templates& templates) {
  templates.add("Prefabs/panels/lv-up", [](GameObject& root) {
    root.rect() = RectTransform::fill();
    Theme::addBackdrop(root);
    GameObject& panel = Theme::addPanel(root, "panel", {860, 760});
    GameObject& badge = panel.addChild("badge");
    badge.rect() = RectTransform::at({0.5f, 0}, {260, 260}, {0, 190});
    auto& picture = badge.addComponent<engine::Image>();
    picture.picture = engine::picture("Images/ui/trophy");
    picture.raycastTarget = false;
    auto& title = Theme::addLabel(panel, "title", RectTransform::band(340, 100),
                                  MultilanguageRepository::GetValue("lvl_up_title"), 72, Theme::TITLE);
    title.style.bold = true;
    // Left empty because the level is known only when start() reads the character; without one it
    // stays empty.
    auto& level = Theme::addLabel(panel, "txtLevel", RectTransform::band(450, 80), "", 48);
    auto& reward = Theme::addButton(panel, "btnReward", RectTransform::at({0.5f, 1}, {520, 130}, {0, -110}),
                                    MultilanguageRepository::GetValue("lvl_up_collect"), Theme::BUTTON_GREEN);
    auto& component = root.addComponent<LvUpPanel>();
    // start() reads both refs and skips an empty one, so they must be set before it runs, or the
    // button gets no listener.
    component.levelText = &level;
    component.rewardButton = &reward;
  });
}

}  // namespace gloomward
