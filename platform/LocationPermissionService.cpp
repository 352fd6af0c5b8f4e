/*
 * Tells whether the game may read the location and asks the player when it may not. The answer
 * lives in the PreferenceStore, not in this object, so isAllowed() reads it there each time. A
 * request is either answered at once or queued behind a single prompt; the player's tap arrives in
 * answer(), which stores the result and then runs the queue.
 */
#include "platform/LocationPermissionService.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SystemPrompt.h"

namespace platform {
namespace {

// These words are both the setting's values and the stored answers, so changing one would orphan
// answers already saved.
constexpr const char* GRANTED = "granted";
constexpr const char* DENIED = "denied";

std::unique_ptr<LocationPermissionService>& currentService() {
  static std::unique_ptr<LocationPermissionService> service;
  return service;
}

void remember(const char* answer) {
  PreferenceStore::current().setString(LocationPermissionService::PREFERENCE_KEY, answer);
}

}  // namespace

LocationPermissionService& LocationPermissionService::current() {
  auto& service = currentService();
  if (!service)
    service = std::make_unique<LocationPermissionService>(startForSetting(std::getenv(LOCATION_PERMISSION_SETTING)));
  return *service;
}

void LocationPermissionService::setCurrent(std::unique_ptr<LocationPermissionService> service) {
  currentService() = std::move(service);
}

LocationPermissionService::Start LocationPermissionService::startForSetting(const char* value) {
  std::string_view name = value ? value : "";
  if (name.empty() || name == "ask") return Start::Ask;
  if (name == GRANTED) return Start::Granted;
  if (name == DENIED) return Start::Denied;
  engine::Log::warning(std::string(LOCATION_PERMISSION_SETTING) + "=\"" + std::string(name) +
                       "\" is not a permission start; expected \"ask\", \"granted\" or \"denied\". Asking the "
                       "player.");
  return Start::Ask;
}

LocationPermissionService::LocationPermissionService(Start start) {
  // Start::Ask writes nothing, so an answer from an earlier run still holds.
  if (start == Start::Granted) remember(GRANTED);
  if (start == Start::Denied) {
    remember(DENIED);
    refuseWithoutPrompt_ = true;
  }
}

// The prompt's buttons call back into this service: they must not outlive it.
LocationPermissionService::~LocationPermissionService() {
  if (engine::GameObject* prompt = prompt_.get()) {
    prompt->setActive(false);
    prompt->destroy();
  }
}

bool LocationPermissionService::isAllowed() const {
  // With no answer stored, getString() returns "", which counts as not allowed.
  return PreferenceStore::current().getString(PREFERENCE_KEY) == GRANTED;
}

bool LocationPermissionService::prompting() const {
  engine::GameObject* prompt = prompt_.get();
  // A prompt that is inactive or already marked for destruction counts as gone.
  return prompt && prompt->activeSelf() && !prompt->destroyRequested();
}

void LocationPermissionService::request(Answered answered) {
  if (isAllowed() || refuseWithoutPrompt_) {
    if (answered) answered(isAllowed());
    return;
  }
  // Answers waited for by a prompt that is gone with its engine will never come.
  if (!prompting()) waiting_.clear();
  if (answered) waiting_.push_back(std::move(answered));
  // Two requests before the tap share one prompt, and both callbacks then run in the order they
  // were made.
  if (prompting()) return;
  engine::Scene& scene = engine::Engine::current().scenes().persistent();
  // The lambda holds a bare `this`, which is why the destructor takes the prompt down.
  prompt_ = &showSystemPrompt(scene, PROMPT_TEXT, [this](bool allowed) { answer(allowed); });
}

void LocationPermissionService::answer(bool allowed) {
  remember(allowed ? GRANTED : DENIED);
  engine::Log::info(allowed ? "Location permission granted." : "Location permission denied.");
  // Cleared before the callbacks run, so that a callback that calls request() again finds no
  // prompt and can show a new one.
  prompt_.reset();
  // The queue is moved out first, because a callback may call request() and push to waiting_,
  // which would invalidate a loop running over it.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& callback : waiting) callback(allowed);
}

}  // namespace platform
