/*
 * Registers a help panel made of a backdrop, a titled box with wrapped text and a button that
 * removes it all. The texts are looked up inside the callback, so each panel built reads them at
 * that moment and not at registration.
 */
#include "components/skills/DefensiveHelpPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/Widgets.h"
#include "ui/DialogUtil.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/PanelUtil.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;
using Texts = MultilanguageRepository;

void registerDefensiveHelpTemplate(engine::Templates& templates) {
  templates.add(std::string(PanelUtil::FOLDER) + "defensive-help", [](GameObject& root) {
    root.rect() = RectTransform::fill();
    Theme::addBackdrop(root);
    GameObject& panel = Theme::addPanel(root, "panel", {940, 720});
    auto& heading = Theme::addLabel(panel, "title", RectTransform::band(40, 100),
                                    Texts::GetValue("defensive_help_title"), 60, Theme::TITLE);
    heading.style.bold = true;
    // The text stretches with the box: 940 by 720 less the margins leaves 820 by 350. The 200 at
    // the bottom keeps it clear of the button.
    auto& text = Theme::addLabel(panel, "text", RectTransform{{0, 0}, {1, 1}, {60, 170}, {-60, -200}},
                                 Texts::GetValue("defensive_help_text"), 40);
    text.style.horizontal = engine::Align::Start;
    text.style.vertical = engine::Align::Start;
    text.style.wrap = true;
    GameObject* self = &root;
    auto& close = Theme::addButton(panel, "btnClose", RectTransform::at({0.5f, 1}, {420, 130}, {0, -110}),
                                   Texts::GetValue(DialogUtil::OKAY), Theme::BUTTON_GREEN);
    close.cancel = true;
    close.addListener([self] {
      // The screen it was opened from still covers the map.
      if (engine::Engine::current().scenes().sceneCount() <= 1) LockUtil::UnlockMap();
      // self is the root, so the backdrop goes together with the box.
      self->destroy();
    });
  });
}

}  // namespace gloomward
