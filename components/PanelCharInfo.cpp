/*
 * Builds the character panel, fills it, and registers the template for the long details text.
 * addCharInfoPanel creates the widgets and stores them in the component's refs, and start()
 * attaches the button listeners. The player and other characters both go through UpdateCharInfo,
 * which writes the widgets and caches the details text in details_. The details button later
 * passes that cached text on, so the panel has to be updated before the button has anything to
 * show.
 */
#include "components/PanelCharInfo.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Picture.h"
#include "engine/core/Templates.h"
#include "engine/ui/Widgets.h"
#include "repository/InventoryRepository.h"
#include "services/AttributeService.h"
#include "services/CharLevel.h"
#include "services/CharPossessions.h"
#include "services/CharService.h"
#include "services/RaceType.h"
#include "ui/DialogUtil.h"
#include "ui/GameUtil.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/PanelCharDetails.h"
#include "ui/PanelUtil.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;

namespace {

using Texts = MultilanguageRepository;

// Wraps a localised heading in a rich-text colour tag of eight hex digits, alpha last: a colour of
// 255, 128, 0, 255 gives "<color=#ff8000ff>". The tag takes 17 characters and a terminator, well
// within the buffer.
std::string title(const char* key) {
  char tag[32];
  const engine::Color c = Theme::SECTION_TITLE;
  std::snprintf(tag, sizeof tag, "<color=#%02x%02x%02x%02x>", c.r, c.g, c.b, c.a);
  return tag + Texts::GetValue(key) + "</color>\n";
}

// A localised line whose {0} takes the value and its unit.
std::string line(const char* key, int32_t value, const char* unit = "") {
  return Texts::GetValue(key, std::to_string(value) + unit) + "\n";
}

}  // namespace

void PanelCharInfo::start() {
  // The listener reads details_ when pressed, not when attached, so it passes on the text of the
  // latest update.
  if (auto* details = btnDetails.get()) details->addListener([this] { PanelUtil::ShowCharDetails(details_); });
  if (auto* mounts = btnMountAndSkin.get()) mounts->addListener([] { PanelUtil::ShowPanelByName("mounts-and-skins"); });
  if (auto* relics = btnRelics.get()) relics->addListener([] { PanelUtil::ShowPanelByName("relics"); });
}

void PanelCharInfo::UpdatePlayerChar() {
  if (!InventoryRepository::GetInventory()) return;
  const CharValues values = CharService::GetPlayerCharValues();
  // The cached set may be null; name, level and experience are still shown then.
  UpdateCharInfo(values, AttributeService::GetAttrCached());
}

void PanelCharInfo::UpdateCharInfo(const CharValues& c, const Attr* attr) {
  const RaceType& race = RaceType::GetRaceType(c.race);
  const int64_t gained = GetExpCurrentLv(c);
  const int64_t needed = GetNeedToNextLv(c);
  GameUtil::SetText(txtName.get(), c.nm);
  GameUtil::SetText(txtRace.get(), race.GetName());
  GameUtil::SetText(txtLevel.get(), Texts::GetValue("char_level", GetLv(c)));
  GameUtil::SetText(txtExp.get(), std::to_string(gained) + "/" + std::to_string(needed));
  GameUtil::SetText(txtTotalExp.get(), Texts::GetValue("char_total_exp", std::to_string(c.exp)));
  GameUtil::SetText(txtPower.get(), CharService::CalculatePower(attr));
  // With 300 gained of 1200 needed the bar stands at 0.25. A need of 0 would divide by zero, so
  // the bar is emptied instead.
  if (engine::FillBar* bar = expBar.get()) bar->value = needed > 0 ? static_cast<float>(gained) / needed : 0;
  if (engine::Image* picture = portrait.get())
    picture->picture = GameUtil::LoadImage("Portraits", race.GetPvpImage(IsMale(c)));
  // Built on every update rather than on the press, because the attribute set is not kept after
  // this call.
  if (attr) details_ = GetDetails(*attr);
}

void PanelCharInfo::SetOtherChar(const CharValues& c, const Attr& attr) {
  UpdateCharInfo(c, &attr);
  // Nothing in this class enables the buttons again, so a panel that has shown another character
  // keeps them disabled.
  for (auto* b : {btnDetails.get(), btnMountAndSkin.get(), btnRelics.get()})
    if (b) b->interactable = false;
}

std::string PanelCharInfo::GetDetails(const Attr& attr) {
  // Sections are divided by a blank line, and the last line has no line break. The critical
  // damage, maximum mana, mana recovery, experience bonus and key bonus are fixed numbers here;
  // the other values come from the attribute set. Fire, poison, ice and lightning appear three
  // times: as resistance and as damage in percent, then as plain damage without a unit.
  return title("details_offensive") + line("details_critical_chance", attr.critical, "%") +
         line("details_critical_damage", 150, "%") + "\n" + title("details_defensive") +
         line("details_dodge", attr.dodge, "%") + "\n" + title("details_magic_resistance") +
         line("details_all_elements", attr.magicRes, "%") + line("details_fire", attr.fireRes, "%") +
         line("details_poison", attr.poisonRes, "%") + line("details_ice", attr.iceRes, "%") +
         line("details_lightning", attr.lightingRes, "%") + "\n" + title("details_elemental_damage_percent") +
         line("details_fire", attr.fireDmg, "%") + line("details_poison", attr.poisonDmg, "%") +
         line("details_ice", attr.iceDmg, "%") + line("details_lightning", attr.lightingDmg, "%") + "\n" +
         title("details_elemental_damage") + line("details_fire", attr.fireAtk) +
         line("details_poison", attr.poisonAtk) + line("details_ice", attr.iceAtk) +
         line("details_lightning", attr.lightingAtk) + "\n" + title("details_battle") + line("details_max_mana", 12) +
         Texts::GetValue("details_mana_recovery", 1) + "\n\n" + title("details_extra") + line("details_exp_bonus", 0) +
         line("details_gold_drop", attr.bonusGold, "%") + Texts::GetValue("details_key_bonus", std::string("0"));
}

// Positions are offsets from the top left, with y growing downwards. The returned panel belongs to
// the new child object, and its texts stay empty until one of the update methods runs.
PanelCharInfo& addCharInfoPanel(GameObject& parent, const RectTransform& rect) {
  GameObject& root = parent.addChild("charInfo");
  root.rect() = rect;
  auto& panel = root.addComponent<PanelCharInfo>();

  GameObject& frame = root.addChild("portraitFrame");
  frame.rect() = RectTransform{{0, 0}, {0, 1}, {0, 0}, {170, 0}};
  auto& edge = frame.addComponent<engine::Image>(Theme::PANEL_EDGE, 14);
  edge.raycastTarget = false;
  GameObject& face = frame.addChild("portrait");
  face.rect() = RectTransform::fill(6);
  auto& portrait = face.addComponent<engine::Image>(Theme::PANEL, 10);
  portrait.raycastTarget = false;
  panel.portrait = &portrait;

  // The portrait frame is 170 wide, so the texts begin after a gap of 20.
  const float left = 190;
  // Adds a left-aligned text that stretches with the panel: it starts at `left` and stops `right`
  // units before the panel's right edge.
  auto text = [&](const char* name, float top, float height, float size, engine::Color color, float right = 0) {
    auto& label = Theme::addLabel(root, name, RectTransform{{0, 0}, {1, 0}, {left, top}, {-right, top + height}}, "",
                                  size, color);
    label.style.horizontal = engine::Align::Start;
    return &label;
  };
  // The right margin of 280 is the width of the three buttons, 2 × 96 + 88, so the name ends where
  // they begin.
  panel.txtName = text("txtName", 0, 60, 46, Theme::TITLE, 280);
  panel.txtName.get()->style.bold = true;
  panel.txtRace = text("txtRace", 60, 44, 32, Theme::TEXT_DIM, 340);
  // One line that ends where the level begins: a long race name shrinks instead.
  panel.txtRace.get()->gameObject().rect() = RectTransform{{0, 0}, {0, 0}, {left, 60}, {left + 170, 104}};
  panel.txtRace.get()->style.wrap = false;
  panel.txtLevel = text("txtLevel", 60, 44, 32, Theme::TEXT, 200);
  // Starts 10 units after the race's box, which ends at left + 170; the right edge set by text()
  // is kept.
  panel.txtLevel.get()->gameObject().rect().offsetMin.x = left + 180;
  GameObject& swords = root.addChild("powerIcon");
  // Race, level, icon and power share one row: with left at 190 the race takes 190–360, the level
  // starts at 370, the icon takes 510–550 and the power starts at 560. Moving one means checking
  // its neighbours.
  swords.rect() = RectTransform{{0, 0}, {0, 0}, {left + 320, 62}, {left + 360, 102}};
  auto& icon = swords.addComponent<engine::Image>();
  icon.picture = engine::picture("Images/ui/arena");
  icon.raycastTarget = false;
  panel.txtPower = text("txtPower", 60, 44, 32, Theme::TITLE, 290);
  panel.txtPower.get()->gameObject().rect().offsetMin.x = left + 370;

  GameObject& bar = root.addChild("expBar");
  bar.rect() = RectTransform{{0, 0}, {1, 0}, {left, 112}, {0, 156}};
  auto& fill = bar.addComponent<engine::FillBar>();
  fill.fill = engine::Color{196, 150, 52, 255};
  panel.expBar = &fill;
  // A child of the bar, filling it, so the numbers lie on the bar and move with it.
  auto& exp = Theme::addLabel(bar, "txtExp", RectTransform::fill(), "", 28, Theme::TEXT);
  panel.txtExp = &exp;
  panel.txtTotalExp = text("txtTotalExp", 158, 40, 30, Theme::TEXT);

  // Mounts and skins, relics, details: small picture buttons in the top right corner.
  const struct {
    const char* name;
    std::string_view icon;
    engine::Ref<engine::Button> PanelCharInfo::*ref;
  } buttons[] = {{"btnMountAndSkin", engine::picture("Images/ui/mount"), &PanelCharInfo::btnMountAndSkin},
                 {"btnRelics", engine::picture("Images/ui/relics"), &PanelCharInfo::btnRelics},
                 {"btnDetails", engine::picture("Images/ui/details"), &PanelCharInfo::btnDetails}};
  for (size_t i = 0; i < std::size(buttons); ++i) {
    // Each a full touch target (88 units, 44 pixels on the phone).
    const float right = -static_cast<float>(std::size(buttons) - 1 - i) * 96;
    auto& b = Theme::addButton(root, buttons[i].name, RectTransform{{1, 0}, {1, 0}, {right - 88, 0}, {right, 88}}, "");
    GameObject& picture = b.gameObject().addChild("icon");
    picture.rect() = RectTransform::fill(14);
    auto& image = picture.addComponent<engine::Image>();
    image.picture = std::string(buttons[i].icon);
    // Keeps the picture from taking the touch meant for the button beneath it.
    image.raycastTarget = false;
    panel.*buttons[i].ref = &b;
  }
  return panel;
}

void registerCharPanelTemplates(engine::Templates& templates) {
  templates.add(std::string(PanelUtil::FOLDER) + "char-details", [](GameObject& root) {
    root.rect() = RectTransform::fill();
    Theme::addBackdrop(root);
    GameObject& panel = Theme::addPanel(root, "panel", {900, 1600});
    auto& heading =
        Theme::addLabel(panel, "title", RectTransform::band(30, 90), Texts::GetValue("char_details"), 60, Theme::TITLE);
    heading.style.bold = true;
    // Leaves 130 units above for the title and 190 below for the close button; the text starts
    // empty and is reached through PanelCharDetails.
    auto& text = Theme::addLabel(panel, "details", RectTransform{{0, 0}, {1, 1}, {70, 130}, {-70, -190}}, "", 32);
    text.style.horizontal = engine::Align::Start;
    text.style.vertical = engine::Align::Start;
    root.addComponent<PanelCharDetails>().details = &text;
    // The listener runs after this builder has returned, so it holds its own copy of the pointer
    // to the root.
    GameObject* self = &root;
    auto& close = Theme::addButton(panel, "btnClose", RectTransform::at({0.5f, 1}, {420, 120}, {0, -95}),
                                   Texts::GetValue(DialogUtil::OKAY), Theme::BUTTON_RED);
    close.cancel = true;
    close.addListener([self] {
      // This is the one place in the template that unlocks the map; another way of closing the
      // panel would have to do it too.
      LockUtil::UnlockMap();
      self->destroy();
    });
  });
}

}  // namespace gloomward
