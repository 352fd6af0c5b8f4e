/*
 * Moves an object sideways between its resting place and one `distance` away, then hides it if it
 * left. Play sets the two end points and restarts the clock; update advances it and place turns
 * progress into a position.
 */
#include "components/SlideAnimation.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"

namespace gloomward {

void SlideAnimation::Play(const std::string& state) {
  if (state == FROM_LEFT) {
    fromX_ = -distance;
    toX_ = 0;
  } else if (state == FROM_RIGHT) {
    fromX_ = distance;
    toX_ = 0;
  } else if (state == TO_LEFT) {
    fromX_ = 0;
    toX_ = -distance;
  } else if (state == TO_RIGHT) {
    fromX_ = 0;
    toX_ = distance;
  } else {
    throw std::invalid_argument("SlideAnimation has no state \"" + state +
                                "\"; expected from-left, from-right, to-left or to-right");
  }
  state_ = state;
  // Only the leaving states end away from 0.
  hideAtEnd_ = toX_ != 0;
  elapsed_ = 0;
  playing_ = true;
  // Positioned before it is shown, so it never appears at its old place.
  place(0);
  gameObject().setActive(true);
}

void SlideAnimation::update() {
  if (!playing_) return;
  elapsed_ += engine::Clock::current().deltaTime();
  // A duration of zero or less finishes on the first update, without dividing by it.
  const float progress = duration > 0 ? std::min(elapsed_ / duration, 1.0f) : 1.0f;
  place(progress);
  if (progress < 1) return;
  playing_ = false;
  if (hideAtEnd_) gameObject().setActive(false);
}

void SlideAnimation::place(float progress) {
  // Eased out, so the picture settles instead of stopping dead.
  const float eased = 1 - (1 - progress) * (1 - progress);
  gameObject().transform().localPosition.x = fromX_ + (toX_ - fromX_) * eased;
}

}  // namespace gloomward
