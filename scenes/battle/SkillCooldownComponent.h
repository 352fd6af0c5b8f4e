#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "rules/battle/SkillCooldown.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace gloomward {

// The dark overlay of one skill cell. It counts a cooldown down on real frame time, whatever
// the fight's steps do, and while it is shown it takes the cell's taps, so the cell ignores them.
class SkillCooldownComponent : public engine::Component {
 public:
  engine::Ref<engine::Image> blackImage;
  engine::Ref<engine::Label> lblSeconds;

  // A cooldown of that many seconds (1 when 0 or less), the overlay full.
  void StartCooldown(float seconds);
  // Forgets the cooldown, empties the text and hides the overlay.
  void Stop();
  // The overlay full for good, without text: a skill that cannot be used, or has no uses left.
  void Block();
  bool Shown() const;
  const std::optional<SkillCooldown>& cooldown() const { return cooldown_; }

  void update() override;

 private:
  std::optional<SkillCooldown> cooldown_;
};

// Seconds as "{0:##.#}" writes them: rounded to a tenth, no leading zero and no ".0", so that
// 2.0 is "2", 0.5 is ".5" and anything below 0.05 is empty.
std::string CooldownSeconds(float seconds);

// The overlay object "cooldown" over the whole `cell`, hidden.
SkillCooldownComponent& addSkillCooldown(engine::GameObject& cell);

}  // namespace gloomward
