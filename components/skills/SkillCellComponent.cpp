/*
 * Shows one skill in a cell and handles its tap, its mark and its removal. SetSkill stores a copy
 * of the skill and refreshes everything that depends on it. Click and RemoveClick save the outcome
 * in GameSession and then raise the skill-click event. The static marked_ lets at most one cell
 * hold the mark across all panels, and Mark is where a cell takes it. addSkillCell builds the
 * child objects, fills the references and leaves the cell empty.
 */
#include "components/skills/SkillCellComponent.h"

#include <any>

#include "components/skills/DragAndDropSkill.h"
#include "components/skills/DragAndDropSkillCell.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Picture.h"
#include "engine/core/Resources.h"
#include "engine/ui/Widgets.h"
#include "services/SkillQueries.h"
#include "services/SkillService.h"
#include "ui/EventManager.h"
#include "ui/GameSession.h"
#include "ui/LockUtil.h"
#include "ui/Theme.h"

namespace gloomward {
namespace {

constexpr engine::Color BORDER_RESTING{12, 8, 10, 255};
constexpr engine::Color BORDER_MARKED{200, 40, 34, 255};
constexpr engine::Color CELL{46, 36, 42, 255};
constexpr engine::Color LIT{255, 255, 255, 255};
constexpr engine::Color DIMMED{70, 70, 70, 255};

// A skill whose picture the build lacks still shows as a skill rather than as a blank cell.
std::string pictureOf(const Skill& skill) {
  const std::string path = GetSprite(skill);
  return engine::Engine::current().resources().picture(path) ? path : "Images/ui/skills";
}

}  // namespace

void SkillCellComponent::start() {
  // showLocked has to be set before start runs; a cell that gets it later does not hear of skill
  // tree updates.
  if (showLocked)
    EventManager::StartListening(EventManager::SKILL_TREE_UPDATED, this, &SkillCellComponent::RefreshLock);
}

void SkillCellComponent::onDestroy() {
  EventManager::StopListening(EventManager::SKILL_TREE_UPDATED, this, &SkillCellComponent::RefreshLock);
  if (marked_.get() == this) marked_ = nullptr;
}

// The skill is copied, so the pointer need only stay valid during the call. Null hides the picture
// and both counts.
void SkillCellComponent::SetSkill(const Skill* skill) {
  if (skill)
    skill_ = *skill;
  else
    skill_.reset();
  if (engine::Image* image = picture.get()) {
    image->picture = skill ? pictureOf(*skill) : "";
    image->gameObject().setActive(skill != nullptr);
  }
  if (engine::Label* cost = manaCost.get()) {
    cost->text = skill ? std::to_string(skill->en) : "";
    // A skill with cost 0 shows no number at all, and showManaCost can hide the others.
    cost->gameObject().setActive(skill && skill->en > 0 && showManaCost);
  }
  if (engine::Label* count = uses.get()) {
    count->text = skill ? std::to_string(skill->uses) : "";
    count->gameObject().setActive(skill && skill->uses > 0);
  }
  // The counts stay readable above a picture put in after them.
  if (manaCost) manaCost->gameObject().setAsLastSibling();
  if (uses) uses->gameObject().setAsLastSibling();
  // Moved after the counts, so the remove button ends up on top of them.
  if (btnClose) btnClose->gameObject().setAsLastSibling();
  RefreshLock();
  if (!skill && marked_.get() == this) ClearMark();
  // A marked cell that gets another skill is marked again, which works out anew whether the remove
  // button shows.
  if (marked_.get() == this) Mark(true);
}

void SkillCellComponent::RefreshLock() {
  engine::Image* image = picture.get();
  if (!image) return;
  // Only a skill the character does not own, in a cell with showLocked, is dimmed; an empty cell
  // goes back to lit.
  image->color = showLocked && skill_ && !IsSkillUnlocked(*skill_) ? DIMMED : LIT;
}

void SkillCellComponent::Click() {
  if (LockUtil::locked || !skill_) return;
  Select();
  // Saved before the event is raised, so listeners find the new skill and not the one tapped
  // before.
  GameSession::saveObject(GameSession::SKILL_CLICKED, *skill_);
  EventManager::TriggerEvent(EventManager::SKILL_CLICK);
}

void SkillCellComponent::Select() {
  if (!showSelector) return;
  // Must come before Mark, which overwrites marked_; the old cell would otherwise keep its red
  // frame.
  ClearMark();
  Mark(true);
}

void SkillCellComponent::RemoveClick() {
  if (LockUtil::locked || !skill_) return;
  const DragAndDropSkillCell* slot = gameObject().getComponent<DragAndDropSkillCell>();
  // Only a build position with removeAfter changes the stored build; in other cells just the
  // display is emptied.
  if (slot && slot->removeAfter) SkillService::RemoveSkill(static_cast<size_t>(slot->slotId));
  SetSkill(nullptr);
  Mark(false);
  // The empty value tells listeners that no skill is selected any more.
  GameSession::saveObject(GameSession::SKILL_CLICKED, std::any{});
  EventManager::TriggerEvent(EventManager::SKILL_CLICK);
}

void SkillCellComponent::ClearMark() {
  if (SkillCellComponent* cell = marked_.get()) cell->Mark(false);
  marked_ = nullptr;
}

void SkillCellComponent::Mark(bool marked) {
  if (engine::Image* frame = border.get()) frame->color = marked ? BORDER_MARKED : BORDER_RESTING;
  // The remove button needs all three: the mark, showClose and a skill to remove.
  if (btnClose) btnClose->gameObject().setActive(marked && showClose && skill_);
  // Unmarking a cell that does not hold the mark leaves marked_ with the cell that does.
  if (marked)
    marked_ = this;
  else if (marked_.get() == this)
    marked_ = nullptr;
}

SkillCellComponent& addSkillCell(engine::GameObject& parent, const std::string& name,
                                 const engine::RectTransform& rect) {
  using engine::RectTransform;
  engine::GameObject& cell = parent.addChild(name);
  cell.rect() = rect;
  auto& frame = cell.addComponent<engine::Image>(BORDER_RESTING, 16);
  frame.raycastTarget = false;
  engine::GameObject& body = cell.addChild("body");
  body.rect() = RectTransform::fill(6);
  body.addComponent<engine::Image>(CELL, 12).raycastTarget = false;
  auto& component = cell.addComponent<SkillCellComponent>();
  component.border = &frame;
  component.picture = &Theme::addPicture(cell, "skill", RectTransform::fill(14), "");
  // DragAndDropSkill finds its cell through the parent object, so the picture must stay a direct
  // child of the cell.
  component.drag = &component.picture->gameObject().addComponent<DragAndDropSkill>();
  component.picture->gameObject().setActive(false);
  component.order =
      &Theme::addLabel(cell, "order", RectTransform{{0, 0}, {0.4f, 0.3f}, {10, 6}, {}}, "", 28, Theme::TEXT_DIM);
  component.order->style.horizontal = engine::Align::Start;
  component.order->style.vertical = engine::Align::Start;
  component.manaCost = &Theme::addLabel(cell, "manaCost", RectTransform{{0, 0.66f}, {0.5f, 1}, {6, 0}, {0, -4}}, "", 30,
                                        engine::Color{140, 200, 255, 255});
  component.manaCost->style.bold = true;
  component.uses =
      &Theme::addLabel(cell, "uses", RectTransform{{0.5f, 0.66f}, {1, 1}, {0, 0}, {-6, -4}}, "", 30, Theme::TITLE);
  component.uses->style.bold = true;
  auto& tap = cell.addComponent<engine::Button>();
  tap.drawFace = false;
  SkillCellComponent* self = &component;
  tap.addListener([self] { self->Click(); });
  auto& remove =
      Theme::addButton(cell, "btnClose", RectTransform::at({1, 0}, {88, 88}, {-30, 30}), "", Theme::BUTTON_DARK);
  Theme::addPicture(remove.gameObject(), "icon", RectTransform::fill(14), engine::picture("Images/ui/close"));
  remove.addListener([self] { self->RemoveClick(); });
  component.btnClose = &remove;
  remove.gameObject().setActive(false);
  // Runs once the references are set, so the picture and counts it hides are the ones just
  // created.
  component.SetSkill(nullptr);
  return component;
}

}  // namespace gloomward
