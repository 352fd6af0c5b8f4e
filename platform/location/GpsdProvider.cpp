/*
 * Keeps one connection to gpsd and turns its position messages into reports. While there is none,
 * advance counts retryIn_ down and calls connect; once it succeeds, the same update goes on to
 * readWaiting. A failed open or read leaves connection_ empty and sets retryIn_ again, which
 * brings advance back to counting.
 */
#include "platform/location/GpsdProvider.h"

#include <cerrno>
#include <cmath>
#include <gps.h>

#include "engine/core/Log.h"

namespace platform {

// An open gpsd session; closing it in the destructor.
struct GpsdProvider::Connection {
  gps_data_t data{};
  ~Connection() { gps_close(&data); }
};

GpsdProvider::GpsdProvider(std::string host, std::string port) : host_(std::move(host)), port_(std::move(port)) {}

GpsdProvider::~GpsdProvider() = default;

void GpsdProvider::advance(double seconds) {
  if (!connection_) {
    // retryIn_ starts at 0, so the first update tries at once; after a failure, updates of 1 s
    // stay idle four times and the fifth tries again.
    retryIn_ -= seconds;
    if (retryIn_ > 0) return;
    connect();
    if (!connection_) return;
  }
  readWaiting();
}

void GpsdProvider::connect() {
  auto connection = std::make_unique<Connection>();
  if (gps_open(host_.c_str(), port_.c_str(), &connection->data) != 0) {
    engine::Log::warning("No gpsd at " + address() + " (" + gps_errstr(errno) + "); is gpsd running? Trying again in " +
                         std::to_string(static_cast<int>(RETRY_SECONDS)) + " s.");
    retryIn_ = RETRY_SECONDS;
    return;
  }
  gps_stream(&connection->data, WATCH_ENABLE | WATCH_JSON, nullptr);
  connection_ = std::move(connection);
  engine::Log::info("Reading the location from gpsd at " + address() + ".");
}

void GpsdProvider::readWaiting() {
  // A bounded number of messages a frame, so a flooding daemon cannot stall the game.
  constexpr int MAX_READS = 64;
  gps_data_t& data = connection_->data;
  for (int i = 0; i < MAX_READS && gps_waiting(&data, 0); ++i) {
    // Cleared so that a position flag of an earlier message cannot count for this one.
    data.set = 0;
    if (gps_read(&data, nullptr, 0) < 0) {
      engine::Log::warning("gpsd at " + address() + " closed the connection; trying again in " +
                           std::to_string(static_cast<int>(RETRY_SECONDS)) + " s.");
      // This frees what `data` refers to, so the loop has to be left at once.
      connection_.reset();
      retryIn_ = RETRY_SECONDS;
      return;
    }
    if ((data.set & LATLON_SET) && data.fix.mode >= MODE_2D) report({data.fix.latitude, data.fix.longitude});
  }
}

}  // namespace platform
