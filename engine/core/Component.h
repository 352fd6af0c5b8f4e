#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;

// Behaviour attached to an object. The engine calls the hooks on the main thread:
//   awake     once, when the object is first active after being built
//   onEnable  each time the component becomes active and enabled
//   start     once, in the frame after it became active, before its first update
//   update    every frame while active and enabled (frame duration: Clock::current().deltaTime())
//   onDisable each time it stops being active and enabled
//   onDestroy once, when its object is really destroyed at the end of a frame
// An exception thrown by a hook is logged with the object's name and the frame goes on.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Runs the routine up to its first wait at once, then on the engine's frames.
  void startRoutine(Routine routine);
  void stopAllRoutines();
  // Calls `action` after `delay` seconds of game time, then every `period` seconds, at most
  // once a frame, for as long as the object lives and is active.
  void invokeRepeating(std::function<void()> action, double delay, double period);

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class Engine;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
};

}  // namespace engine
