#pragma once

#include <memory>
#include <string>

#include "platform/location/LocationProvider.h"

namespace platform {

// A real receiver through gpsd (libgps, JSON watch mode). It connects at the first update
// with the permission granted, then reads what gpsd sent without waiting, every update, and
// reports each fix of two or three dimensions. A refused or dropped connection is logged as a
// warning and tried again every RETRY_SECONDS of game time; until then nothing is reported.
// Connecting waits for the host's answer, which is at once for gpsd on this machine.
class GpsdProvider : public LocationProvider {
 public:
  static constexpr double RETRY_SECONDS = 5;
  static constexpr const char* DEFAULT_HOST = "localhost";
  static constexpr const char* DEFAULT_PORT = "2947";

  GpsdProvider(std::string host, std::string port);
  ~GpsdProvider() override;

  bool connected() const { return connection_ != nullptr; }

 private:
  struct Connection;

  void advance(double seconds) override;
  void connect();
  void readWaiting();
  std::string address() const { return host_ + ":" + port_; }

  std::string host_;
  std::string port_;
  std::unique_ptr<Connection> connection_;
  double retryIn_ = 0;  // seconds until the next attempt to connect
};

}  // namespace platform
