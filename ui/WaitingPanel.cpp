#include "ui/WaitingPanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Picture.h"
#include "engine/ui/Widgets.h"
#include "ui/TemplateBuilders.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;

void HourglassTurn::update() {
  angle_ = std::fmod(angle_ + DEGREES_PER_SECOND * engine::Clock::current().deltaTime(), 360.0f);
  engine::Transform& transform = gameObject().transform();
  transform.localEulerAngles.y = angle_;
  // Seen from the front a turning picture narrows to an edge and widens again.
  float facing = std::abs(std::cos(angle_ * std::numbers::pi_v<float> / 180));
  transform.localScale.x = std::max(facing, 0.08f);
}

// lock             the veil: full screen, takes every tap
//   card           opaque, so the hourglass never mixes with what lies below (a title)
//     hourglass    turning picture
//     txtWaiting   "..."
void buildWaitingPanel(GameObject& root) {
  root.rect() = RectTransform::view();
  root.addComponent<engine::Image>(Theme::BACKDROP);

  GameObject& card = Theme::addPanel(root, "card", {360, 420});
  GameObject& hourglass = card.addChild("hourglass");
  hourglass.rect() = RectTransform::at({0.5f, 0.5f}, {220, 220}, {0, -40});
  auto& picture = hourglass.addComponent<engine::Image>();
  picture.picture = engine::picture("Images/ui/hourglass");
  picture.raycastTarget = false;
  hourglass.addComponent<HourglassTurn>();

  // Three full stops: the interface font has no ellipsis glyph.
  auto& dots = Theme::addLabel(card, "txtWaiting", RectTransform::at({0.5f, 0.5f}, {300, 90}, {0, 130}), "...", 64,
                               Theme::TITLE);
  dots.style.bold = true;
}

}  // namespace gloomward
