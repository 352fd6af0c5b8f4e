/*
 * Connects the fight's reports about skills to six cells and the cooldown overlay on each.
 * cells[i] and cooldowns[i] belong together, and CellOf() turns a skill into that shared index. A
 * shown overlay has two meanings: with a cooldown inside it is counting down, without one it is
 * blocked, and ActivateSkillCooldown() relies on that difference. LoadBuild() clears the overlays,
 * so blocks have to be reported after it.
 */
#include "scenes/battle/PanelBuildSkillBattle.h"

#include <string>

#include "components/skills/SkillCellComponent.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "scenes/battle/SkillCooldownComponent.h"

namespace gloomward {

void PanelBuildSkillBattle::LoadBuild(const std::vector<std::optional<Skill>>& build) {
  for (int i = 0; i < CELLS; ++i) {
    const bool present = i < static_cast<int>(build.size()) && build[i];
    if (SkillCellComponent* cell = cells[i].get()) cell->SetSkill(present ? &*build[i] : nullptr);
    if (SkillCooldownComponent* cooldown = cooldowns[i].get()) cooldown->Stop();
  }
}

int PanelBuildSkillBattle::CellOf(const Skill& skill) const {
  for (int i = 0; i < CELLS; ++i) {
    const SkillCellComponent* cell = cells[i].get();
    if (cell && cell->GetSkill() && cell->GetSkill()->id == skill.id) return i;
  }
  return -1;
}

void PanelBuildSkillBattle::DisableSkill(const Skill& skill) {
  const int i = CellOf(skill);
  if (i < 0) return;
  if (SkillCooldownComponent* cooldown = cooldowns[i].get()) cooldown->Block();
}

void PanelBuildSkillBattle::ActivateSkillCooldown(const Skill& skill) {
  const int i = CellOf(skill);
  if (i < 0) return;
  // A shown overlay without a cooldown is a blocked one; starting a cooldown on it would uncover
  // the cell once the time was over. A running cooldown is simply started afresh.
  SkillCooldownComponent* cooldown = cooldowns[i].get();
  // A cell whose uses ran out stays covered.
  if (cooldown && !(cooldown->Shown() && !cooldown->cooldown())) cooldown->StartCooldown(skill.cooldown);
}

void PanelBuildSkillBattle::UpdateUsesSkill(const Skill& skill, int usesLeft) {
  const int i = CellOf(skill);
  if (i < 0) return;
  SkillCellComponent* cell = cells[i].get();
  if (!cell) return;
  if (engine::Label* uses = cell->uses.get()) {
    uses->text = std::to_string(usesLeft > 0 ? usesLeft : 0);
    uses->gameObject().setActive(true);
  }
  // Block() also drops a running cooldown, and ActivateSkillCooldown() leaves a blocked cell
  // alone, so the cell ends up covered whichever of the two reports comes first.
  if (usesLeft <= 0)
    if (SkillCooldownComponent* cooldown = cooldowns[i].get()) cooldown->Block();
}

PanelBuildSkillBattle& addPanelBuildSkillBattle(engine::GameObject& parent, const engine::RectTransform& rect) {
  engine::GameObject& panel = parent.addChild("panelBuild");
  panel.rect() = rect;
  auto& component = panel.addComponent<PanelBuildSkillBattle>();
  engine::GameObject& slots = panel.addChild("slots");
  slots.rect() = engine::RectTransform::fill();
  for (int i = 0; i < PanelBuildSkillBattle::CELLS; ++i) {
    // Cell 4 gets left 1/3 and top 0.5, the middle of the second row. The inset of 12 on each side
    // leaves 24 between neighbours.
    const float left = static_cast<float>(i % 3) / 3;
    const float top = i < 3 ? 0.0f : 0.5f;
    auto& cell = addSkillCell(slots, "slot-build-" + std::to_string(i + 1),
                              engine::RectTransform{{left, top}, {left + 1.0f / 3, top + 0.5f}, {12, 12}, {-12, -12}});
    cell.showSelector = false;
    component.cells[i] = &cell;
    component.cooldowns[i] = &addSkillCooldown(cell.gameObject());
    if (engine::Label* uses = cell.uses.get()) uses->gameObject().setAsLastSibling();  // read over the overlay
  }
  return component;
}

}  // namespace gloomward
