#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace gloomward {

class DialogEvents;

// Nothing of the game starts before the player allows location access: asks the platform,
// and once the player refused shows a dialog whose button asks again. The dialog closes by
// itself when access is allowed while it shows.
class LocationPermission : public engine::Component {
 public:
  // Localisation keys whose English texts are these.
  static constexpr const char* DIALOG_TITLE = "Location permission";
  static constexpr const char* DIALOG_TEXT = "Gloomward needs your location permission to continue.";

  // Runs `allowed` once access is allowed (at once when it already is).
  void RequestLocation(std::function<void()> allowed);
  static bool IsLocationEnabled();

  // How often the answer is looked at while the system prompt or the dialog shows; seconds.
  static constexpr double ANSWER_POLL_SECONDS = 0.25;

 private:
  engine::Routine check();
  engine::Routine closeWhenAllowed(engine::Ref<DialogEvents> dialog);

  std::function<void()> allowedCallback;
};

}  // namespace gloomward
