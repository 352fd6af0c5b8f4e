/*
 * Builds the race selector's object tree and wires it to a single SelectCharComponent. The
 * component goes on the root first; the widgets are then created from top to bottom, and the
 * component receives a pointer to each one it needs. Two small helpers give the icon buttons and
 * the growth rows a common shape, while the two picture holders carry a SlideAnimation each.
 * Vertical positions are fixed numbers measured from the root's top edge, so changing one row's
 * height means moving the rows below it.
 */
#include "components/SelectCharTemplate.h"

#include <string_view>

#include "components/SelectCharComponent.h"
#include "components/SlideAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Picture.h"
#include "engine/core/Templates.h"
#include "engine/ui/Widgets.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;

namespace {

// Also sets the slide distance of the holders and the height of the arrows, so a resize here moves
// those with it, but not the rows placed by plain numbers below the frame.
constexpr engine::Vec2 FRAME_SIZE{620, 700};
constexpr float FRAME_INSET = 40;

// The icon is a child picture inset by 24 on every side, so a 150 by 150 arrow button shows a 102
// by 102 icon.
engine::Button& addIconButton(GameObject& parent, const std::string& name, const RectTransform& rect,
                              std::string_view icon) {
  engine::Button& button = Theme::addButton(parent, name, rect, "");
  Theme::addPicture(button.gameObject(), "icon", RectTransform::fill(24), icon);
  return button;
}

// A holder slides by the frame's width, so it leaves the frame entirely before it hides.
engine::Image& addHolder(GameObject& frame, const std::string& name) {
  engine::Image& holder = Theme::addPicture(frame, name, RectTransform::fill(FRAME_INSET), "");
  // At rest a holder spans 40 to 580 across the frame; shifted by 620 it spans 660 to 1200, beyond
  // the frame's right edge at 620.
  holder.gameObject().addComponent<SlideAnimation>().distance = FRAME_SIZE.x;
  return holder;
}

// A caption on the left and a bar filling the rest of the row.
engine::FillBar& addGrowthBar(GameObject& parent, const std::string& name, const std::string& caption, float top,
                              engine::Color fill) {
  GameObject& row = parent.addChild(name);
  // Anchored to the parent's top centre: 760 wide and 56 high, whatever the parent's width.
  row.rect() = RectTransform{{0.5f, 0}, {0.5f, 0}, {-380, top}, {380, top + 56}};
  auto& label =
      Theme::addLabel(row, "label", RectTransform{{0, 0}, {0, 1}, {0, 0}, {150, 0}}, caption, 40, Theme::TEXT_DIM);
  label.style.horizontal = engine::Align::Start;
  label.style.bold = true;
  GameObject& barObject = row.addChild("bar");
  // Starts 10 units after the label's right edge at 150 and is inset by 10 above and below, which
  // leaves a bar 36 high.
  barObject.rect() = RectTransform{{0, 0}, {1, 1}, {160, 10}, {0, -10}};
  auto& bar = barObject.addComponent<engine::FillBar>();
  bar.fill = fill;
  return bar;
}

void buildSelectChar(GameObject& root) {
  // The last growth row ends at 1390 + 56 = 1446, inside these 1460 units.
  root.rect() = RectTransform::band(0, 1460);
  auto& selector = root.addComponent<SelectCharComponent>();

  GameObject& frame = root.addChild("frame");
  // The offset places the centre, so half the height puts the frame's top edge on the root's.
  frame.rect() = RectTransform::at({0.5f, 0}, FRAME_SIZE, {0, FRAME_SIZE.y / 2});
  auto& body = frame.addComponent<engine::Image>(Theme::PANEL, 28);
  body.outline = Theme::PANEL_EDGE;
  body.outlineWidth = 5;
  selector.char1 = &addHolder(frame, "char1");
  selector.char2 = &addHolder(frame, "char2");
  // Drawn after the holders so a sliding picture never covers it.
  selector.lockMark = &Theme::addPicture(frame, "lock", RectTransform::at({1, 0}, {130, 130}, {-70, 70}),
                                         engine::picture("Images/ui/padlock"))
                           .gameObject();

  // With a frame 700 high this is 350: the arrows span 235 to 385 and the names under them 390 to
  // 500.
  const float arrowsY = FRAME_SIZE.y / 2;
  selector.leftButton = &addIconButton(root, "btnLeft", RectTransform::at({0, 0}, {150, 150}, {115, arrowsY - 40}),
                                       engine::picture("Images/ui/arrow-left"));
  selector.rightButton = &addIconButton(root, "btnRight", RectTransform::at({1, 0}, {150, 150}, {-115, arrowsY - 40}),
                                        engine::picture("Images/ui/arrow-right"));
  selector.previousName = &Theme::addLabel(
      root, "lblPrevious", RectTransform::at({0, 0}, {210, 110}, {115, arrowsY + 95}), "", 34, Theme::TEXT_DIM);
  selector.nextName = &Theme::addLabel(root, "lblNext", RectTransform::at({1, 0}, {210, 110}, {-115, arrowsY + 95}), "",
                                       34, Theme::TEXT_DIM);

  // Centres 110 either side of the middle leave a gap of 20 between the 180-wide buttons. They
  // span 730 to 850, between the frame's end at 700 and the name at 870.
  selector.maleButton = &addIconButton(root, "btnMale", RectTransform::at({0.5f, 0}, {180, 120}, {-110, 790}),
                                       engine::picture("Images/ui/male"));
  selector.femaleButton = &addIconButton(root, "btnFemale", RectTransform::at({0.5f, 0}, {180, 120}, {110, 790}),
                                         engine::picture("Images/ui/female"));

  auto& name = Theme::addLabel(root, "txtName", RectTransform::band(870, 90), "", 68, Theme::TITLE);
  name.style.bold = true;
  selector.raceName = &name;
  selector.description = &Theme::addLabel(root, "txtDescription", RectTransform::band(960, 170, 90), "", 36);
  selector.bonus = &Theme::addLabel(root, "txtBonus", RectTransform::band(1135, 60, 90), "", 40, Theme::TITLE);

  // Rows are 60 apart and 56 high, so 4 units separate them. The captions are looked up once,
  // while the layout is being built.
  selector.hpBar = &addGrowthBar(root, "hp", MultilanguageRepository::GetValue("growth_hp"), 1210, {178, 34, 34, 255});
  selector.atkBar =
      &addGrowthBar(root, "atk", MultilanguageRepository::GetValue("growth_atk"), 1270, {214, 120, 40, 255});
  selector.defBar =
      &addGrowthBar(root, "def", MultilanguageRepository::GetValue("growth_def"), 1330, {96, 128, 176, 255});
  selector.agiBar =
      &addGrowthBar(root, "agi", MultilanguageRepository::GetValue("growth_agi"), 1390, {70, 150, 80, 255});
}

}  // namespace

void registerSelectCharTemplate(engine::Templates& templates) { templates.add(SELECT_CHAR_TEMPLATE, buildSelectChar); }

}  // namespace gloomward
