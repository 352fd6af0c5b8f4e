/*
 * Shows the selected build as six skill cells above a row of build buttons. addPanelBuildSkills
 * only creates and wires the objects; the cells stay empty and the buttons grey until LoadBuild is
 * called. LoadBuild reads the selection and its skills from SkillService, and BuildClick stores a
 * new selection there before loading again. Drops and removals do not pass through this component:
 * the cells write them to SkillService themselves.
 */
#include "components/skills/PanelBuildSkills.h"

#include <string>

#include "components/skills/DragAndDropSkill.h"
#include "components/skills/DragAndDropSkillCell.h"
#include "components/skills/SkillCellComponent.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"
#include "rules/Builds.h"
#include "services/SkillService.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {
namespace {

constexpr engine::Color BUTTON_GREY{60, 54, 58, 255};
constexpr engine::Color BUTTON_WHITE{226, 218, 204, 255};
constexpr engine::Color CAPTION_ON_GREY = Theme::TEXT;
constexpr engine::Color CAPTION_ON_WHITE{30, 22, 26, 255};

}  // namespace

void PanelBuildSkills::LoadBuild() {
  // The mark is shared by all skill cells, so this also clears one outside the panel. Without it,
  // a cell marked in the old build would stay marked on the new build's skill.
  SkillCellComponent::ClearMark();
  const int32_t selected = SkillService::GetSelectedBuildNumber();
  const auto skills = SkillService::GetSelectedSkills();
  for (size_t i = 0; i < cells.size(); ++i) {
    SkillCellComponent* cell = cells[i].get();
    if (!cell) continue;
    // The panel's flags reach the cells only here, so a change to them shows after the next
    // LoadBuild.
    cell->showClose = showClose;
    cell->showSelector = showSelector;
    if (DragAndDropSkill* picture = cell->drag.get()) picture->dragEnable = dragEnable;
    // A list shorter than the row empties the rest: with 4 skills, cells 4 and 5 get null.
    cell->SetSkill(i < skills.size() ? skills[i] : nullptr);
  }
  for (int n = 1; n <= BUTTONS; ++n) {
    engine::Button* button = buttons[n - 1].get();
    if (!button) continue;
    // A selection below 2 lights button 1.
    const bool lit = n == std::max(selected, 1);
    button->color = lit ? BUTTON_WHITE : BUTTON_GREY;
    if (engine::Label* caption = Theme::buttonCaption(button->gameObject()))
      caption->style.color = lit ? CAPTION_ON_WHITE : CAPTION_ON_GREY;
  }
  if (engine::GameObject* mark = defenceMark.get()) mark->setActive(selected == DEFENCE_BUILD);
}

void PanelBuildSkills::BuildClick(int n) {
  // Compares with the stored number, not the lit button: at selection 0 button 1 is lit, yet
  // tapping it still stores 1.
  if (n == SkillService::GetSelectedBuildNumber()) return;
  SkillService::UpdateBuildSelected(n);
  LoadBuild();
}

PanelBuildSkills& addPanelBuildSkills(engine::GameObject& parent, const engine::RectTransform& rect) {
  using engine::RectTransform;
  engine::GameObject& root = parent.addChild("panelBuild");
  root.rect() = rect;
  root.addComponent<engine::Image>(engine::Color{26, 20, 26, 255}, 20).raycastTarget = false;
  auto& panel = root.addComponent<PanelBuildSkills>();
  auto& title = Theme::addLabel(root, "title", RectTransform{{0, 0}, {0.6f, 0}, {24, 10}, {0, 70}},
                                MultilanguageRepository::GetValue("prebattle_your_build"), 40, Theme::TITLE);
  title.style.horizontal = engine::Align::Start;
  title.style.bold = true;
  engine::GameObject& mark = root.addChild("defence");
  mark.rect() = RectTransform{{0.6f, 0}, {1, 0}, {0, 10}, {-24, 70}};
  auto& markText =
      Theme::addLabel(mark, "text", RectTransform::fill(), MultilanguageRepository::GetValue("prebattle_defence_build"),
                      32, Theme::SECTION_TITLE);
  markText.style.horizontal = engine::Align::End;
  panel.defenceMark = &mark;

  engine::GameObject& slots = root.addChild("slots");
  slots.rect() = RectTransform{{0, 0}, {1, 1}, {24, 80}, {-24, -130}};
  for (size_t i = 0; i < panel.cells.size(); ++i) {
    // Each cell takes a sixth of the width: i = 2 spans 0.333 to 0.5. The inset of 6 on both sides
    // leaves 12 between neighbours.
    const float left = static_cast<float>(i) / 6;
    auto& cell = addSkillCell(slots, "slot-build-" + std::to_string(i + 1),
                              RectTransform{{left, 0}, {left + 1.0f / 6, 1}, {6, 0}, {-6, 0}});
    // Must sit on the same object as the SkillCellComponent, since each of the two looks the other
    // up there.
    auto& position = cell.gameObject().addComponent<DragAndDropSkillCell>();
    position.slotsBuild = true;
    position.removeAfter = true;
    // Positions count from 0 while the name and the label count from 1: "slot-build-1" is position
    // 0.
    position.slotId = static_cast<int>(i);
    if (engine::Label* order = cell.order.get()) order->text = std::to_string(i + 1);
    panel.cells[i] = &cell;
  }
  engine::GameObject& buttons = root.addChild("buttons");
  // The row lies 116 to 16 above the bottom edge, which leaves 14 below the slots that end at 130.
  buttons.rect() = RectTransform{{0, 1}, {1, 1}, {24, -116}, {-24, -16}};
  PanelBuildSkills* self = &panel;
  for (int n = 1; n <= PanelBuildSkills::BUTTONS; ++n) {
    const float left = static_cast<float>(n - 1) / PanelBuildSkills::BUTTONS;
    auto& button =
        Theme::addButton(buttons, "btnBuild" + std::to_string(n),
                         RectTransform{{left, 0}, {left + 1.0f / PanelBuildSkills::BUTTONS, 1}, {8, 0}, {-8, 0}},
                         std::to_string(n), BUTTON_GREY);
    // n is captured by value, so each button keeps its own number after the loop has moved on.
    button.addListener([self, n] { self->BuildClick(n); });
    panel.buttons[n - 1] = &button;
  }
  return panel;
}

}  // namespace gloomward
