#pragma once

#include <memory>

#include "platform/location/LocationProvider.h"

namespace platform {

// The desktop's location service, GeoClue 2, on the system D-Bus (or the bus that
// $DBUS_SYSTEM_BUS_ADDRESS names). At the first update with the permission granted it asks
// the service for a client (desktop id "gloomward", street-level accuracy) and starts it;
// every location the service then announces is reported. All D-Bus calls are asynchronous,
// answered in a later update, so the game never waits for the service. Where no service
// runs, a warning says so once and nothing is reported.
class GeoClueProvider : public LocationProvider {
 public:
  static constexpr const char* DESKTOP_ID = "gloomward";

  GeoClueProvider();
  ~GeoClueProvider() override;

  // Whether the service accepted the client and started it.
  bool started() const;

 private:
  struct Session;

  void start() override;
  void advance(double seconds) override;

  std::unique_ptr<Session> session_;
};

}  // namespace platform
