#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <unordered_map>

namespace gloomward::server {

// Counts events per key over a sliding window of time, in memory: at most `limit` events of a
// key in any `window`. Keys whose events have all left the window are forgotten, so the map
// holds only what the last window saw. Not safe for several threads at once.
class SlidingWindowCounter {
 public:
  using Clock = std::chrono::steady_clock;

  SlidingWindowCounter(int limit, Clock::duration window);

  // How long until `key` may have one more event; zero when it may now.
  Clock::duration waitFor(const std::string& key, Clock::time_point now);
  void record(const std::string& key, Clock::time_point now);

 private:
  void dropOld(std::deque<Clock::time_point>& events, Clock::time_point now) const;
  void forgetIdleKeys(Clock::time_point now);

  size_t limit_;
  Clock::duration window_;
  std::unordered_map<std::string, std::deque<Clock::time_point>> events_;
  Clock::time_point lastSweep_{};
};

}  // namespace gloomward::server
