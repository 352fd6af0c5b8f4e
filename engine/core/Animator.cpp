/*
 * Plays timed poses on numbered layers. play() records a run and shows its first pose, update()
 * advances the runs, and finish() ends one on pose 1, whether its time is up or the component is
 * disabled.
 */
#include "engine/core/Animator.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace engine {

void Animator::addState(int layer, std::string name, float seconds, Pose pose) {
  running_.erase(layer);  // a run may point into the list that is about to grow
  // The floor keeps update() from dividing by zero.
  states_.push_back({layer, std::move(name), std::max(seconds, 1e-3f), std::move(pose)});
}

bool Animator::play(std::string_view name, int layer) {
  for (const State& state : states_) {
    if (state.layer != layer || state.name != name) continue;
    running_[layer] = {&state, 0};
    state.pose(0);
    return true;
  }
  return false;
}

std::string Animator::playing(int layer) const {
  auto run = running_.find(layer);
  return run == running_.end() ? std::string{} : run->second.state->name;
}

void Animator::update() {
  const float elapsed = Clock::current().deltaTime();
  // Ended layers are gathered first because finish() erases from the map being walked.
  std::vector<int> ended;
  for (auto& [layer, run] : running_) {
    run.elapsed += elapsed;
    if (run.elapsed >= run.state->seconds)
      ended.push_back(layer);
    else
      run.state->pose(run.elapsed / run.state->seconds);
  }
  for (int layer : ended) finish(layer);
}

void Animator::onDisable() {
  while (!running_.empty()) finish(running_.begin()->first);
}

void Animator::finish(int layer) {
  auto run = running_.find(layer);
  if (run == running_.end()) return;
  const State* state = run->second.state;
  // Erased before the last pose, so a state that pose starts on this layer survives.
  running_.erase(run);
  state->pose(1);
}

}  // namespace engine
