/*
 * Keeps each key's event times in a deque, oldest first, so `now` must not run backwards between
 * calls. waitFor() only asks; the caller reports an event that went ahead with record(), which
 * checks no limit.
 */
#include "server/util/SlidingWindowCounter.h"

#include <iterator>

namespace gloomward::server {

SlidingWindowCounter::SlidingWindowCounter(int limit, Clock::duration window)
    : limit_(static_cast<size_t>(limit)), window_(window) {}

void SlidingWindowCounter::dropOld(std::deque<Clock::time_point>& events, Clock::time_point now) const {
  while (!events.empty() && events.front() + window_ <= now) events.pop_front();
}

void SlidingWindowCounter::forgetIdleKeys(Clock::time_point now) {
  // Sweeps all keys at most once per window, so most calls look at one key only.
  if (now - lastSweep_ < window_) return;
  lastSweep_ = now;
  for (auto entry = events_.begin(); entry != events_.end();) {
    dropOld(entry->second, now);
    entry = entry->second.empty() ? events_.erase(entry) : std::next(entry);
  }
}

// With limit 3, a 60 s window and events at 0, 10 and 20 s, asking at 30 s answers 30 s, when the
// first one leaves.
SlidingWindowCounter::Clock::duration SlidingWindowCounter::waitFor(const std::string& key, Clock::time_point now) {
  forgetIdleKeys(now);
  const auto found = events_.find(key);
  if (found == events_.end()) return Clock::duration::zero();
  auto& events = found->second;
  dropOld(events, now);
  if (events.size() < limit_) return Clock::duration::zero();
  // The oldest event that must leave the window before one more fits.
  return events[events.size() - limit_] + window_ - now;
}

void SlidingWindowCounter::record(const std::string& key, Clock::time_point now) { events_[key].push_back(now); }

}  // namespace gloomward::server
