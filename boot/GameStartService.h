#pragma once

#include <memory>
#include <vector>

#include "boot/Parallel.h"
#include "boot/TaskManager.h"
#include "engine/core/Object.h"

namespace engine {
class Component;
}

namespace gloomward {

// The start-up road after login: version check, the character, then the fifteen loaders at
// once, and the home scene. An account without a character goes to character creation.
// Failed requests end the road in the common error handling (a dialog back to "Splash").
class GameStartService : public std::enable_shared_from_this<GameStartService> {
 public:
  // `runner` is the login screen, which runs the loaders' routines.
  static std::shared_ptr<GameStartService> Make(engine::Component& runner);

  void StartGame();

  // The fifteen catalogue loaders of a road with a character, in their order.
  static std::vector<Parallel::Loader> StartUpLoaders();

 private:
  explicit GameStartService(engine::Component& runner) : runner_(&runner) {}

  void CheckVersion();
  void LoadChar();
  void TasksHasChar();
  static void GoToHome();

  TaskManager tasks_;
  engine::Ref<engine::Component> runner_;
};

// "3/14/2020 9:05:07 AM": the device's local date and time as the start-up log lines show it.
std::string localDateTime();

}  // namespace gloomward
