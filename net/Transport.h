#pragma once

#include <cstdint>
#include <curl/curl.h>
#include <functional>
#include <map>
#include <vector>

#include "net/CurlHandles.h"

namespace engine {
class Engine;
}

namespace gloomward {

class HttpRequest;

// Runs every transfer of one engine on one libcurl multi handle, on the main thread: the
// engine's frames poll it, and a headless frame waits on it while transfers are in flight so
// the virtual clock keeps near real time. A request starts in the frame after the one it was
// sent in, so its callback always runs in a later frame; callbacks run in the order the
// transfers ended.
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

  // Sends `request` from the next frame on. When it has ended (its outcome recorded in it),
  // `done` runs. The request must live until then; `done` normally owns what owns it.
  void send(HttpRequest& request, Done done);

  // One frame's work: starts the requests sent in earlier frames, moves the transfers on and
  // calls back those that ended.
  void poll();
  // Waits up to `seconds` for a transfer to move; returns at once when none is in flight or a
  // request waits to start.
  void wait(double seconds);

 private:
  struct Transfer {
    HttpRequest* request;
    Done done;
    std::uint64_t sentInFrame = 0;
  };

  // Starts what was sent before this frame; what cannot start joins `ended`.
  void start(std::vector<Transfer>& ended);

  engine::Engine& engine_;
  CurlMulti multi_;
  std::vector<Transfer> waiting_;
  std::map<CURL*, Transfer> inFlight_;
};

}  // namespace gloomward
