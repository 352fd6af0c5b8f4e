#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace gloomward {

// A count that regains one point per interval up to a cap, bound to a count field and to the
// server time stamp of its last refill step. The client reproduces the server's refill (the
// rule of rules/Regeneration.h) one step per tick, only to show it; nothing of it is sent back.
// Time stamps are server clock, Unix milliseconds; a stamp of 0 means the timer is stopped.
class Incrementable {
 public:
  // `interval` in milliseconds per point; `trigger` is raised after every change of the count.
  Incrementable(int32_t max, int64_t interval, std::string trigger);

  // Bound after construction to the record's fields.
  std::function<int32_t()> Count;
  std::function<void(int32_t)> SetCount;
  std::function<int64_t()> Last;
  std::function<void(int64_t)> SetLast;

  // One point when running, due and not full; the stamp moves on by exactly one interval, so
  // points missed while away arrive one per call.
  void Step();
  // No cap: an energy drink may take the count above max.
  void Increment(int32_t count);
  void Decrement(int32_t count);
  bool IsFull() const;
  // Device clock, Unix ms, at which the next point is due; 0 when stopped.
  int64_t Next() const;
  // Milliseconds until the next point; zero or less when due (or stopped).
  int64_t GetSpan() const;
  bool IsTimeToIncrement() const;
  // Changes the count, raises the trigger, then CalculateLast.
  void UpdateCount(int32_t count, bool increment);
  // Full: the timer stops. Stopped and below the cap: it starts now. Running: keeps its phase.
  void CalculateLast();

  int32_t GetMax() const { return max_; }
  int64_t GetInterval() const { return interval_; }

 private:
  // The server clock now, Unix ms, as the device clock and the measured difference give it.
  static int64_t ServerNow();

  int32_t max_;
  int64_t interval_;  // ms per point
  std::string trigger_;
};

}  // namespace gloomward
