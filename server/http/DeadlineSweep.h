#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "server/http/Beast.h"

namespace gloomward::server {

// The deadlines of one worker's connections, checked together by one timer every SWEEP_EVERY.
// A timer per connection, re-armed at every read, write and request, cost more than answering
// a small request; a deadline here is a time written down, so a deadline may pass up to
// SWEEP_EVERY late. Used from the worker's own thread only.
class DeadlineSweep {
 public:
  static constexpr auto SWEEP_EVERY = std::chrono::milliseconds(100);

  // Something with a deadline: once it has passed, the sweep calls onDeadline() once.
  class Watched {
   public:
    void expiresAfter(std::chrono::steady_clock::duration wait) { deadline_ = std::chrono::steady_clock::now() + wait; }
    void expiresNever() { deadline_ = std::chrono::steady_clock::time_point::max(); }

   protected:
    virtual ~Watched() = default;
    virtual void onDeadline() = 0;

   private:
    friend class DeadlineSweep;
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
  };

  explicit DeadlineSweep(asio::io_context& worker);

  // Checks `watched` until it is gone.
  void watch(std::weak_ptr<Watched> watched);
  // Starts the checks; they go on while the worker runs.
  void start();

 private:
  void sweep();

  asio::steady_timer timer_;
  std::vector<std::weak_ptr<Watched>> watched_;
};

}  // namespace gloomward::server
