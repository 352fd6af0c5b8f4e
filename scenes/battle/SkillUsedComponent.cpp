/*
 * Shows a skill for a fixed time and then hides itself. SetSkillAndShow() fills in picture and
 * name, sets left_ to the full duration and activates the object; update() takes each frame's time
 * off left_ and deactivates the object when nothing remains. The builder leaves the banner hidden
 * until a skill is set.
 */
#include "scenes/battle/SkillUsedComponent.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Widgets.h"
#include "model/Skill.h"
#include "services/SkillQueries.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {

void SkillUsedComponent::SetSkillAndShow(const Skill& skill) {
  if (engine::Image* picture = image.get()) {
    std::string path;
    try {
      path = GetSprite(skill);
    } catch (const std::exception&) {  // a skill of no known tree still shows its name
    }
    // An empty path, as a throwing GetSprite() leaves it, or one without a picture in the
    // resources falls back to the general skills picture.
    picture->picture = !path.empty() && engine::Engine::current().resources().picture(path) ? path : "Images/ui/skills";
  }
  if (engine::Label* name = skillName.get()) name->text = localised(skill.nm);
  // Set, not added to: a skill that comes 1 second into the previous one is shown for 1.5 seconds,
  // not 2.
  left_ = ANIMATION_DURATION;
  gameObject().setActive(true);
}

void SkillUsedComponent::update() {
  left_ -= engine::Clock::current().deltaTime();
  if (left_ <= 0) gameObject().setActive(false);
}

SkillUsedComponent& addSkillUsedBanner(engine::GameObject& parent, const engine::RectTransform& rect) {
  engine::GameObject& banner = parent.addChild("skillUsed");
  banner.rect() = rect;
  auto& frame = banner.addComponent<engine::Image>(engine::Color{58, 20, 22, 235}, 20);
  frame.raycastTarget = false;
  frame.outline = Theme::PANEL_EDGE;
  frame.outlineWidth = 3;
  auto& component = banner.addComponent<SkillUsedComponent>();
  component.image =
      &Theme::addPicture(banner, "image", engine::RectTransform{{0, 0}, {0, 1}, {12, 12}, {136, -12}}, "");
  auto& name =
      Theme::addLabel(banner, "name", engine::RectTransform{{0, 0}, {1, 1}, {150, 8}, {-16, -8}}, "", 40, Theme::TITLE);
  name.style.bold = true;
  name.style.shrinkToFit = true;
  name.style.horizontal = engine::Align::Start;
  component.skillName = &name;
  banner.setActive(false);
  return component;
}

}  // namespace gloomward
