#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Short named motions of its object on numbered layers, driven by the frame's time. A state
// is a pose given the fraction of its duration that passed (0 to 1); playing one restarts it
// on its layer, in place of what that layer was playing, and layers play side by side. A state
// ends on its last pose (1), which should be the rest pose.
class Animator : public Component {
 public:
  using Pose = std::function<void(float progress)>;

  void addState(int layer, std::string name, float seconds, Pose pose);
  // False when the layer has no state of that name.
  bool play(std::string_view name, int layer);
  // The state the layer plays now; empty when it rests.
  std::string playing(int layer) const;

  void update() override;
  // A layer stopped midway goes back to rest.
  void onDisable() override;

 private:
  struct State {
    int layer;
    std::string name;
    float seconds;
    Pose pose;
  };
  struct Run {
    const State* state;
    float elapsed;
  };

  void finish(int layer);

  std::vector<State> states_;
  std::map<int, Run> running_;
};

}  // namespace engine
