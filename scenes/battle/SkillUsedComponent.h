#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace gloomward {

struct Skill;

// The banner of a skill the enemy fired: its picture and name, shown for ANIMATION_DURATION
// seconds of frame time; a newer skill takes the banner over and starts the time again.
class SkillUsedComponent : public engine::Component {
 public:
  static constexpr float ANIMATION_DURATION = 1.5f;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Label> skillName;

  void SetSkillAndShow(const Skill& skill);
  void update() override;

 private:
  float left_ = 0;
};

// The hidden banner "skillUsed" filling `rect` inside `parent`.
SkillUsedComponent& addSkillUsedBanner(engine::GameObject& parent, const engine::RectTransform& rect);

}  // namespace gloomward
