/*
 * Registers the builder of the attributes help panel: a backdrop, a box with a heading and
 * localised text, and a closing button.
 */
#include "components/AttributesHelpPanel.h"

#include "engine/core/GameObject.h"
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

namespace {

// The introduction, then one line per attribute.
std::string helpText() {
  // Each line brings its own line break in front, so the text ends without one; the order of the
  // keys is the order on screen.
  std::string text = Texts::GetValue("attributes_help_intro");
  for (const char* key : {"attributes_help_hp", "attributes_help_atk", "attributes_help_def", "attributes_help_agi"})
    text += "\n" + Texts::GetValue(key);
  return text;
}

}  // namespace

void registerAttributesHelpTemplate(engine::Templates& templates) {
  templates.add(std::string(PanelUtil::FOLDER) + "attributes-help", [](GameObject& root) {
    root.rect() = RectTransform::fill();
    Theme::addBackdrop(root);
    GameObject& panel = Theme::addPanel(root, "panel", {940, 760});
    auto& heading = Theme::addLabel(panel, "title", RectTransform::band(40, 100),
                                    Texts::GetValue("attributes_help_title"), 60, Theme::TITLE);
    heading.style.bold = true;
    // The insets leave room for the heading above and the button below: in the 940 by 760 box the
    // text gets 820 by 390.
    auto& text = Theme::addLabel(panel, "text", RectTransform{{0, 0}, {1, 1}, {60, 170}, {-60, -200}}, helpText(), 40);
    text.style.horizontal = engine::Align::Start;
    text.style.vertical = engine::Align::Start;
    GameObject* self = &root;
    auto& close = Theme::addButton(panel, "btnClose", RectTransform::at({0.5f, 1}, {420, 130}, {0, -110}),
                                   Texts::GetValue(DialogUtil::OKAY), Theme::BUTTON_GREEN);
    close.cancel = true;
    close.addListener([self] {
      // This builder takes no map lock itself and only releases one here. Destroying comes last,
      // because the button running this listener is inside the destroyed object.
      LockUtil::UnlockMap();
      self->destroy();
    });
  });
}

}  // namespace gloomward
