/*
 * Decides what a dropped skill does to the cells at both ends of a drag. OnDrop checks the shared
 * drag references and picks Move for an empty target or Swap for an occupied one. Both work
 * through Put, which changes the cell and, for a build position, the stored build as well.
 */
#include "components/skills/DragAndDropSkillCell.h"

#include <cstddef>

#include "components/skills/DragAndDropSkill.h"
#include "components/skills/SkillCellComponent.h"
#include "engine/core/GameObject.h"
#include "rules/Builds.h"
#include "rules/Skills.h"
#include "services/SkillService.h"

namespace gloomward {

SkillCellComponent* DragAndDropSkillCell::GetCell() const { return gameObject().getComponent<SkillCellComponent>(); }

void DragAndDropSkillCell::OnDrop() {
  DragAndDropSkillCell* source = DragAndDropSkill::sourceCell.get();
  const DragAndDropSkill* picture = DragAndDropSkill::dragged.get();
  // Tree cells left at TREE_SLOT share one slotId, so a drop from one onto another ends here too.
  if (!picture || !source || !dropEnable || source == this || source->slotId == slotId) return;
  const Skill* dragged = picture->GetSkill();
  SkillCellComponent* cell = GetCell();
  if (!dragged || !cell) return;
  // Copies: the cells change under the move.
  const Skill skill = *dragged;
  if (const Skill* occupant = cell->GetSkill()) {
    const Skill other = *occupant;
    Swap(*source, skill, other);
  } else {
    Move(*source, skill);
  }
}

bool DragAndDropSkillCell::CanEnter(const DragAndDropSkillCell& source, const Skill& skill) const {
  if (IsPassive(skill)) return false;
  return source.slotsBuild || !HasSkill(GetSelected(SkillService::GetBuilds()), skill.id);
}

void DragAndDropSkillCell::Move(DragAndDropSkillCell& source, const Skill& skill) {
  if (!CanEnter(source, skill)) return;
  // The source is emptied first, so the build does not hold the skill twice: from position 0 to 3,
  // RemoveSkill(0) runs before UpdateSkillBuild(3).
  if (source.removeAfter) source.Put(nullptr);
  Put(&skill);
  if (SkillCellComponent* cell = GetCell()) cell->Select();
}

void DragAndDropSkillCell::Swap(DragAndDropSkillCell& source, const Skill& skill, const Skill& other) {
  // From a tree the skill must be free to enter and simply replaces the one here; between two
  // positions of the build the two change places.
  if (!source.slotsBuild && !CanEnter(source, skill)) return;
  if (source.removeAfter) source.Put(&other);
  Put(&skill);
  if (SkillCellComponent* cell = GetCell()) cell->Select();
}

void DragAndDropSkillCell::Put(const Skill* skill) {
  if (SkillCellComponent* cell = GetCell()) cell->SetSkill(skill);
  // Past this check slotId must be a real build position; TREE_SLOT would be no valid index.
  if (!slotsBuild) return;
  const auto position = static_cast<size_t>(slotId);
  if (skill)
    SkillService::UpdateSkillBuild(position, *skill);
  else
    SkillService::RemoveSkill(position);
}

}  // namespace gloomward
