#include "components/skills/SkillCellComponent.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Widgets.h"
#include "services/SkillQueries.h"
#include "ui/EventManager.h"
#include "ui/GameSession.h"
#include "ui/LockUtil.h"
#include "ui/Theme.h"

namespace gloomward {
namespace {

constexpr engine::Color BORDER_RESTING{12, 8, 10, 255};
constexpr engine::Color BORDER_MARKED{200, 40, 34, 255};
constexpr engine::Color CELL{46, 36, 42, 255};

// A skill whose picture the build lacks still shows as a skill rather than as a blank cell.
std::string pictureOf(const Skill& skill) {
  const std::string path = GetSprite(skill);
  return engine::Engine::current().resources().picture(path) ? path : "Images/ui/skills";
}

}  // namespace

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
    cost->gameObject().setActive(skill && skill->en > 0 && showManaCost);
  }
  if (engine::Label* count = uses.get()) {
    count->text = skill ? std::to_string(skill->uses) : "";
    count->gameObject().setActive(skill && skill->uses > 0);
  }
  if (!skill && marked_.get() == this) ClearMark();
}

void SkillCellComponent::Click() {
  if (LockUtil::locked || !skill_) return;
  if (showSelector) {
    ClearMark();
    Mark(true);
  }
  GameSession::saveObject(GameSession::SKILL_CLICKED, *skill_);
  EventManager::TriggerEvent(EventManager::SKILL_CLICK);
}

void SkillCellComponent::ClearMark() {
  if (SkillCellComponent* cell = marked_.get()) cell->Mark(false);
  marked_ = nullptr;
}

void SkillCellComponent::Mark(bool marked) {
  if (engine::Image* frame = border.get()) frame->color = marked ? BORDER_MARKED : BORDER_RESTING;
  if (marked) marked_ = this;
}

SkillCellComponent& addSkillCell(engine::GameObject& parent, const std::string& name,
                                 const engine::RectTransform& rect) {
  engine::GameObject& cell = parent.addChild(name);
  cell.rect() = rect;
  auto& frame = cell.addComponent<engine::Image>(BORDER_RESTING, 16);
  frame.raycastTarget = false;
  engine::GameObject& body = cell.addChild("body");
  body.rect() = engine::RectTransform::fill(6);
  body.addComponent<engine::Image>(CELL, 12).raycastTarget = false;
  auto& component = cell.addComponent<SkillCellComponent>();
  component.border = &frame;
  component.picture = &Theme::addPicture(cell, "skill", engine::RectTransform::fill(14), "");
  component.picture->gameObject().setActive(false);
  component.manaCost = &Theme::addLabel(cell, "manaCost", engine::RectTransform{{0, 0}, {0.5f, 0.34f}, {6, 4}, {}}, "",
                                        30, engine::Color{140, 200, 255, 255});
  component.manaCost->style.bold = true;
  component.uses =
      &Theme::addLabel(cell, "uses", engine::RectTransform{{0.5f, 0}, {1, 0.34f}, {}, {-6, 4}}, "", 30, Theme::TITLE);
  component.uses->style.bold = true;
  auto& tap = cell.addComponent<engine::Button>();
  tap.drawFace = false;
  SkillCellComponent* self = &component;
  tap.addListener([self] { self->Click(); });
  component.SetSkill(nullptr);
  return component;
}

}  // namespace gloomward
