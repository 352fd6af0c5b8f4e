#pragma once

#include <functional>
#include <map>
#include <vector>

#include <curl/curl.h>

#include "net/CurlHandles.h"

namespace engine {
class Engine;
}

namespace gloomward {

class HttpRequest;

// Runs every transfer of one engine on one libcurl multi handle, on the main thread: the
// engine's frames poll it, and a headless frame waits on it while transfers are in flight so
// the virtual clock keeps near real time. Finished transfers call back in a later frame than
// the one that started them, in the order they finished.
class Transport {
 public:
  using Done = std::function<void()>;

  // The transport of the running engine, made and hooked into its frames on first use; it
  // goes with the engine, dropping transfers still in flight without calling them back.
  static Transport& current();

  explicit Transport(engine::Engine& engine);
  ~Transport();
  Transport(const Transport&) = delete;
  Transport& operator=(const Transport&) = delete;

  // Starts `request`. When it has ended (its outcome recorded in it), `done` runs. The
  // request must live until then; `done` normally owns what owns it.
  void send(HttpRequest& request, Done done);

  // One frame's work: moves the transfers on and calls back those that ended.
  void poll();
  // Waits up to `seconds` for any transfer to move; returns at once when none is in flight.
  void wait(double seconds);
  std::size_t inFlight() const { return inFlight_.size(); }

 private:
  struct Transfer {
    HttpRequest* request;
    Done done;
  };

  engine::Engine& engine_;
  CurlMulti multi_;
  std::map<CURL*, Transfer> inFlight_;
  std::vector<Transfer> refused_;  // could not start; reported at the next poll
};

}  // namespace gloomward
