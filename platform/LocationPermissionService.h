#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace platform {

// How the location permission starts, for tests and scripted play:
//   unset or "ask"  the remembered answer holds; without one, or after a denial, a request
//                   shows the system prompt (a fresh install behaves so)
//   "granted"       access is allowed from the start: no prompt
//   "denied"        access is refused from the start and every request in this run is refused
//                   at once without a prompt, as after the player chose "don't ask again"
// "granted" and "denied" are also written as the remembered answer.
inline constexpr const char* LOCATION_PERMISSION_SETTING = "GLOOMWARD_LOCATION_PERMISSION";

// The device's runtime permission to read its location, as a phone handles it. A request
// while access is not allowed shows the system prompt ("Allow" / "Deny") above everything;
// the player's answer is remembered in the preference store (key "LOCATION_PERMISSION":
// "granted" or "denied"). A denial is not final: the next request asks again.
class LocationPermissionService {
 public:
  enum class Start { Ask, Granted, Denied };
  using Answered = std::function<void(bool allowed)>;

  static constexpr const char* PREFERENCE_KEY = "LOCATION_PERMISSION";
  static constexpr const char* PROMPT_TEXT = "Allow Gloomward to access this device's location?";

  // The service the game uses, made on first use as $GLOOMWARD_LOCATION_PERMISSION asks;
  // tests replace it.
  static LocationPermissionService& current();
  static void setCurrent(std::unique_ptr<LocationPermissionService> service);
  // The start a value of the setting names; nullptr or "" means Ask. An unknown value is
  // logged as a warning and means Ask.
  static Start startForSetting(const char* value);

  explicit LocationPermissionService(Start start = Start::Ask);
  ~LocationPermissionService();
  LocationPermissionService(const LocationPermissionService&) = delete;
  LocationPermissionService& operator=(const LocationPermissionService&) = delete;

  // Whether the player allows location access now.
  bool isAllowed() const;
  // Asks for access. When it is already allowed, or refused for the run ("denied" start),
  // `answered` runs at once. Otherwise the prompt shows (in the running engine's persistent
  // scene) and `answered` runs when the player taps, in that frame. A request while the prompt
  // shows waits for the same answer.
  void request(Answered answered = {});
  // Whether the prompt is on screen, waiting for the player.
  bool prompting() const;

 private:
  void answer(bool allowed);

  bool refuseWithoutPrompt_ = false;
  engine::Ref<engine::GameObject> prompt_;
  std::vector<Answered> waiting_;
};

}  // namespace platform
