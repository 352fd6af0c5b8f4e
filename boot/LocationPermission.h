#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace gloomward {

// Nothing of the game starts before the player allows location access: asks the platform,
// and while access is refused shows a dialog whose button asks again.
class LocationPermission : public engine::Component {
 public:
  // Localisation keys whose English texts are these.
  static constexpr const char* DIALOG_TITLE = "Location permission";
  static constexpr const char* DIALOG_TEXT = "Gloomward needs your location permission to continue.";

  // Runs `allowed` once access is allowed (at once when it already is).
  void RequestLocation(std::function<void()> allowed);
  static bool IsLocationEnabled();

 private:
  engine::Routine check();

  std::function<void()> allowedCallback;
};

}  // namespace gloomward
