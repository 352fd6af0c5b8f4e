/*
 * Builds the settings panel's object tree and wires it to its PanelSettings component. The
 * component is added to the root first, because the listeners refer to it; the helpers then place
 * rows, flags and wide buttons on one panel of fixed size. At the end the widgets the component
 * works with are stored in its fields. Labels made by addKeyLabel hold language keys for
 * Multilanguage to translate, while the wide buttons take finished text.
 */
#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Picture.h"
#include "engine/ui/Widgets.h"
#include "ui/Multilanguage.h"
#include "ui/MultilanguageRepository.h"
#include "ui/PanelSettings.h"
#include "ui/TemplateBuilders.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

namespace {

// The positions below are worked out for this size: the lowest button, centred at 1305 and 120
// high, ends at 1365, which leaves 35 units under it.
constexpr Vec2 PANEL_SIZE{920, 1400};

// A listener that reaches the panel's component only while it exists.
std::function<void()> on(PanelSettings& settings, void (PanelSettings::*handler)()) {
  // Holds a Ref instead of the plain reference, which would dangle if a click came after the panel
  // was destroyed; the Ref then gives null and the click does nothing.
  return [self = engine::Ref<PanelSettings>(&settings), handler] {
    if (PanelSettings* panel = self.get()) (panel->*handler)();
  };
}

// The label's first text is the key itself; Multilanguage, on the same object, is there to put the
// translation in its place.
engine::Label& addKeyLabel(GameObject& parent, const std::string& name, const RectTransform& rect,
                           const std::string& key, float size, engine::Color color = Theme::TEXT) {
  auto& label = Theme::addLabel(parent, name, rect, key, size, color);
  label.gameObject().addComponent<Multilanguage>();
  return label;
}

void addIcon(GameObject& parent, const std::string& name, const RectTransform& rect, std::string_view picture) {
  GameObject& icon = parent.addChild(name);
  icon.rect() = rect;
  auto& image = icon.addComponent<engine::Image>();
  image.picture = std::string(picture);
  // Some icons sit on a button, and one that took touches would keep them from it.
  image.raycastTarget = false;
}

// Icon, localised name and an ON/OFF button, on one row whose centre is `y` below the top.
engine::Button& addSwitchRow(GameObject& panel, const std::string& suffix, float y, std::string_view icon,
                             const std::string& key) {
  // The icon spans 50 to 150 from the left edge and the name 170 to 610; the button, placed from
  // the right edge, spans 660 to 880 of the 920, so nothing overlaps.
  addIcon(panel, "icon" + suffix, RectTransform::at({0, 0}, {100, 100}, {100, y}), icon);
  auto& name = addKeyLabel(panel, "txt" + suffix, RectTransform::at({0, 0}, {440, 100}, {390, y}), key, 46);
  name.style.horizontal = engine::Align::Start;
  // A dark face, so that both the green ON and the red OFF read on it.
  auto& button =
      Theme::addButton(panel, "btn" + suffix, RectTransform::at({1, 0}, {220, 110}, {-150, y}), "", Theme::BUTTON_DARK);
  // Its caption is still empty, since the state of the switch is not known here.
  return button;
}

void addDivider(GameObject& panel, const std::string& name, float y) {
  GameObject& line = panel.addChild(name);
  line.rect() = RectTransform::at({0.5f, 0}, {PANEL_SIZE.x - 120, 4}, {0, y});
  line.addComponent<engine::Image>(Theme::PANEL_EDGE.withAlpha(110)).raycastTarget = false;
}

// The flag's picture serves as the button's face, so the button draws none of its own. The image
// is returned, not the button, because that is what the panel's component keeps.
engine::Image& addFlag(GameObject& panel, const std::string& name, float x, std::string_view picture,
                       const std::string& languageKey, std::function<void()> choose) {
  GameObject& flag = panel.addChild(name);
  flag.rect() = RectTransform::at({0.5f, 0}, {230, 160}, {x, 870});
  auto& image = flag.addComponent<engine::Image>();
  image.picture = std::string(picture);
  auto& button = flag.addComponent<engine::Button>();
  button.drawFace = false;
  button.addListener(std::move(choose));
  addKeyLabel(panel, name + "Name", RectTransform::at({0.5f, 0}, {300, 70}, {x, 990}), languageKey, 38,
              Theme::TEXT_DIM);
  return image;
}

engine::Button& addWideButton(GameObject& panel, const std::string& name, float y, std::string_view icon,
                              const std::string& key, engine::Color face) {
  // Looked up at once: the logout button may be hidden before a caption could translate itself.
  auto& button = Theme::addButton(panel, name, RectTransform::at({0.5f, 0}, {700, 120}, {0, y}),
                                  MultilanguageRepository::GetValue(key), face);
  // Raised by 4 to sit about level with the caption, whose box stops 10 above the button's bottom
  // and so centres 5 higher.
  addIcon(button.gameObject(), "icon", RectTransform::at({0, 0.5f}, {84, 84}, {70, -4}), icon);
  return button;
}

}  // namespace

// settings
//   backdrop
//   panel
//     header, title, btnClose
//     iconMusic txtMusic btnMusic / iconEffect txtEffect btnEffect / iconAnimations ...
//     txtLanguage, panelEN, panelPT
//     btnSupport, btnLogout
void buildSettingsPanel(GameObject& root) {
  auto& settings = root.addComponent<PanelSettings>();
  Theme::addBackdrop(root);
  GameObject& panel = Theme::addPanel(root, "panel", PANEL_SIZE);

  GameObject& header = panel.addChild("header");
  header.rect() = RectTransform::band(14, 130, 14);
  header.addComponent<engine::Image>(Theme::HEADER, 18).raycastTarget = false;
  // The 150 at the sides keeps the title clear of the close button, which reaches 80 + 52 = 132 in
  // from the right edge.
  addKeyLabel(panel, "title", RectTransform::band(14, 130, 150), "settings_title", 60, Theme::TITLE).style.bold = true;
  // 79 is the middle of the header band: 14 + 130 / 2.
  auto& close = Theme::addButton(panel, "btnClose", RectTransform::at({1, 0}, {104, 104}, {-80, 79}), "");
  close.addListener(on(settings, &PanelSettings::Close));
  close.cancel = true;
  addIcon(close.gameObject(), "icon", RectTransform::fill(18), engine::picture("Images/ui/close"));

  auto& music = addSwitchRow(panel, "Music", 240, engine::picture("Images/ui/music"), "settings_music");
  music.addListener(on(settings, &PanelSettings::MusicClick));
  auto& effects =
      addSwitchRow(panel, "Effect", 390, engine::picture("Images/ui/sound-effects"), "settings_sound_effects");
  effects.addListener(on(settings, &PanelSettings::SoundEffectsCLick));
  auto& animations =
      addSwitchRow(panel, "Animations", 540, engine::picture("Images/ui/animations"), "settings_animations");
  animations.addListener(on(settings, &PanelSettings::AnimationsClick));
  addDivider(panel, "divider1", 650);

  addKeyLabel(panel, "txtLanguage", RectTransform::at({0.5f, 0}, {800, 90}, {0, 730}), "settings_language", 46);
  // on() fits only handlers without arguments; LanguageClick takes a language code, so the flags'
  // listeners make the same check themselves.
  engine::Ref<PanelSettings> self(&settings);
  auto& english = addFlag(panel, "panelEN", -160, engine::picture("Images/ui/flag-en"), "language_en", [self] {
    if (self) self->LanguageClick("en");
  });
  auto& portuguese = addFlag(panel, "panelPT", 160, engine::picture("Images/ui/flag-pt"), "language_pt", [self] {
    if (self) self->LanguageClick("pt");
  });
  addDivider(panel, "divider2", 1070);

  addWideButton(panel, "btnSupport", 1160, engine::picture("Images/ui/support"), "settings_support",
                Theme::BUTTON_NEUTRAL)
      .addListener(on(settings, &PanelSettings::HelpAndSupportClick));
  auto& logout = addWideButton(panel, "btnLogout", 1305, engine::picture("Images/ui/logout"), "settings_logout",
                               Theme::BUTTON_RED);
  logout.addListener(on(settings, &PanelSettings::LogoutClick));

  // The component reaches these widgets through its fields, so a new one that it must use needs a
  // line here too.
  settings.btnMusic = &music;
  settings.btnEffect = &effects;
  settings.btnAnimations = &animations;
  settings.panelEN = &english;
  settings.panelPT = &portuguese;
  settings.btnLogout = &logout;
}

}  // namespace gloomward
