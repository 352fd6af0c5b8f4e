/*
 * Carries a skill picture from cell to cell. Beginning a drag records the picture, its source cell
 * and a floating copy in static references; moving repositions the copy, and ending the drag or
 * destroying the picture clears all three. DragAndDropSkillCell::OnDrop reads those references, so
 * the drop has to arrive before onEndDrag.
 */
#include "components/skills/DragAndDropSkill.h"

#include "components/dragdrop/DDService.h"
#include "components/skills/DragAndDropSkillCell.h"
#include "components/skills/SkillCellComponent.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "services/SkillQueries.h"
#include "ui/LockUtil.h"

namespace gloomward {

namespace {

// A picture of 100 by 80 is carried as a copy of 150 by 120.
constexpr float COPY_SCALE = 1.5f;

void forgetDrag() {
  if (engine::GameObject* copy = DragAndDropSkill::icon.get()) copy->destroy();
  DragAndDropSkill::icon.reset();
  DragAndDropSkill::dragged.reset();
  DragAndDropSkill::sourceCell.reset();
}

}  // namespace

SkillCellComponent* DragAndDropSkill::GetCell() const {
  engine::GameObject* parent = gameObject().parent();
  return parent ? parent->getComponent<SkillCellComponent>() : nullptr;
}

const Skill* DragAndDropSkill::GetSkill() const {
  const SkillCellComponent* cell = GetCell();
  return cell ? cell->GetSkill() : nullptr;
}

void DragAndDropSkill::onBeginDrag(const engine::PointerEvent& e) {
  const Skill* skill = GetSkill();
  if (LockUtil::locked || !dragEnable || !skill || !IsSkillUnlocked(*skill)) return;
  // Clears a drag that never ended, so its copy is not left on screen once icon points to the new
  // one.
  forgetDrag();
  engine::GameObject* parent = gameObject().parent();
  // Null when the parent is no drop cell; OnDrop then ignores the drag.
  sourceCell = parent ? parent->getComponent<DragAndDropSkillCell>() : nullptr;
  dragged = this;
  const auto* image = gameObject().getComponent<engine::Image>();
  // Larger than the picture, so it shows above the finger and over the cell it is carried to.
  const engine::Vec2 size{gameObject().worldRect().w * COPY_SCALE, gameObject().worldRect().h * COPY_SCALE};
  engine::GameObject& copy = DDService::CreateIcon(DDService::CreateCanvas(), image ? image->picture : std::string(),
                                                   engine::Color{255, 255, 255, 230}, size);
  copy.rect() = engine::RectTransform::at({0, 0}, size, e.position);
  icon = &copy;
  // blocksPointer now returns false, so the picture does not stand between the pointer and the
  // cell below.
  receivesTouches_ = false;
}

void DragAndDropSkill::onDrag(const engine::PointerEvent& e) {
  engine::GameObject* copy = icon.get();
  if (LockUtil::locked || !copy || dragged.get() != this) return;
  copy->rect() = engine::RectTransform::at({0, 0}, copy->rect().size(), e.position);
}

void DragAndDropSkill::onEndDrag(const engine::PointerEvent&) {
  receivesTouches_ = true;
  if (dragged.get() == this) forgetDrag();
}

void DragAndDropSkill::onDestroy() {
  // A picture that goes mid-drag (its screen closed) leaves no copy behind.
  if (dragged.get() == this) forgetDrag();
}

}  // namespace gloomward
