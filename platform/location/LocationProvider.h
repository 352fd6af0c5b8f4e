#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/location/Location.h"

namespace platform {

// Where the player is, as the device reports it. Every provider (the simulated walker, a GPX
// track, gpsd, the desktop's location service) sits behind this one face. Nothing is reported,
// and no receiver or service is even contacted, while the location permission is not granted
// (LocationPermissionService); the provider starts at the first update after it is.
//
// The screen that shows the location drives it: update() once a frame with the frame's
// length, on the main thread; listeners are called from there.
class LocationProvider {
 public:
  using Listener = std::function<void(const Location&)>;

  // The provider the game uses, made on first use as the settings ask (LocationSettings.h);
  // tests replace it.
  static LocationProvider& current();
  static void setCurrent(std::unique_ptr<LocationProvider> provider);

  virtual ~LocationProvider() = default;

  // Moves the provider on by `seconds` of game time; reports what it learnt.
  void update(double seconds);
  // Puts the player at `at` (a script's command): reported at the next update, as a reading
  // of the provider's own; a walker walks on from there, a receiver's next fix replaces it.
  void place(Location at) { placed_ = at; }

  // Returns an id for removeListener.
  int addListener(Listener listener);
  void removeListener(int id);
  // The last location reported, if any.
  const std::optional<Location>& lastLocation() const { return last_; }
  // The location a move starts from: the one placed and not yet reported, else the last one.
  std::optional<Location> latestKnown() const { return placed_ ? placed_ : last_; }

 protected:
  // Called once, at the first update with the permission granted.
  virtual void start() {}
  virtual void advance(double seconds) = 0;
  // A placed location was reported: the provider continues from it where it can.
  virtual void placedAt(Location) {}
  void report(Location at);

 private:
  bool started_ = false;
  std::optional<Location> placed_;
  std::optional<Location> last_;
  std::map<int, Listener> listeners_;
  int nextListener_ = 1;
};

}  // namespace platform
