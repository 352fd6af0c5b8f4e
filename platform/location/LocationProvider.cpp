/*
 * Keeps one provider for the whole process and turns each frame's update into readings for its
 * listeners. A placed point goes out first, then the subclass's advance() runs. Both reach
 * listeners through report(), which drops a point off the earth or one without permission before
 * last_ changes.
 */
#include "platform/location/LocationProvider.h"

#include <cstdlib>
#include <vector>

#include "platform/LocationPermissionService.h"
#include "platform/location/LocationSettings.h"

namespace platform {
namespace {

std::unique_ptr<LocationProvider>& currentProvider() {
  static std::unique_ptr<LocationProvider> provider;
  return provider;
}

}  // namespace

LocationProvider& LocationProvider::current() {
  auto& provider = currentProvider();
  if (!provider)
    provider = makeLocationProvider(std::getenv(LOCATION_PROVIDER_SETTING), std::getenv(LOCATION_START_SETTING));
  return *provider;
}

void LocationProvider::setCurrent(std::unique_ptr<LocationProvider> provider) {
  currentProvider() = std::move(provider);
}

void LocationProvider::update(double seconds) {
  if (!LocationPermissionService::current().isAllowed()) return;
  if (!started_) {
    started_ = true;
    start();
  }
  if (placed_) {
    Location at = *placed_;
    // Cleared before the calls below, so a place() made by a listener during report() is kept for
    // the next update.
    placed_.reset();
    placedAt(at);
    report(at);
  }
  advance(seconds);
}

int LocationProvider::addListener(Listener listener) {
  listeners_[nextListener_] = std::move(listener);
  return nextListener_++;
}

void LocationProvider::removeListener(int id) { listeners_.erase(id); }

void LocationProvider::report(Location at) {
  if (!isOnEarth(at) || !LocationPermissionService::current().isAllowed()) return;
  last_ = at;
  // A listener may add or remove listeners.
  std::vector<Listener> listeners;
  // Working on copies means a listener removed during this round still gets this reading.
  for (auto& [id, listener] : listeners_) listeners.push_back(listener);
  for (auto& listener : listeners) listener(at);
}

}  // namespace platform
