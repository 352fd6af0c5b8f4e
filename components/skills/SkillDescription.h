#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "model/Skill.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace gloomward {

// The description panel of a skill: name and description in the current language, picture,
// mana cost (not for a passive skill) and "Cooldown: {0} sec" (when it has one). Where the
// player buys skills (offerUnlock) it also shows the lock over a skill not owned and, when the
// tree opens its row, the unlock button "{0}: {1} SP".
class SkillDescription : public engine::Component {
 public:
  bool offerUnlock = false;
  engine::Ref<engine::Label> txtName;
  engine::Ref<engine::Label> txtDescription;
  engine::Ref<engine::Image> picture;
  engine::Ref<engine::Label> txtMana;
  engine::Ref<engine::Label> txtCooldown;
  engine::Ref<engine::GameObject> lockOverlay;
  engine::Ref<engine::Button> btnUnlock;
  engine::Ref<engine::Button> btnClose;

  void Show(const Skill& skill);
  void Hide();
  // Asks for the skill behind the waiting panel; the panel shows it owned once granted.
  void UnlockClick();

 private:
  std::optional<Skill> skill_;
};

// A hidden description panel "skillDescription" over `parent`, closed by its button or a tap
// beside it. Placed `within` a part of the parent, it covers nothing else and only its button
// closes it: what lies beside it stays in reach.
SkillDescription& addSkillDescription(engine::GameObject& parent,
                                      const std::optional<engine::RectTransform>& within = std::nullopt);

}  // namespace gloomward
