#pragma once

#include <string>

#include "engine/core/Component.h"

namespace gloomward {

// Slides its object sideways by `distance` canvas units over `duration` seconds, moving the
// shift added after anchoring. The states are the carousel's:
//   "from-left" / "from-right"  shown, comes in from that side and rests at its place
//   "to-left" / "to-right"      leaves toward that side, then is hidden
// A new state starts at once from that state's beginning, whatever was playing.
class SlideAnimation : public engine::Component {
 public:
  static constexpr const char* FROM_LEFT = "from-left";
  static constexpr const char* FROM_RIGHT = "from-right";
  static constexpr const char* TO_LEFT = "to-left";
  static constexpr const char* TO_RIGHT = "to-right";

  float distance = 1080;   // canvas units
  float duration = 0.25f;  // seconds of game time

  // Throws std::invalid_argument naming the state when it is none of the four.
  void Play(const std::string& state);
  // The state playing or last played; empty before the first.
  const std::string& state() const { return state_; }

  void update() override;

 private:
  void place(float progress);

  std::string state_;
  float fromX_ = 0;
  float toX_ = 0;
  float elapsed_ = 0;
  bool playing_ = false;
  bool hideAtEnd_ = false;
};

}  // namespace gloomward
