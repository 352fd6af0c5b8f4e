/*
 * Runs a refill timer over a count and a time stamp that live in another record and are reached
 * through four bound functions, which must be set before any other call. Changes of the count pass
 * through UpdateCount, which sets it, raises the trigger and then recomputes the stamp. Stamps
 * stay in server time; Next converts them to the device clock for display.
 */
#include "services/Incrementable.h"

#include <utility>

#include "rules/Regeneration.h"
#include "services/TimeSyncService.h"
#include "ui/EventManager.h"

namespace gloomward {

Incrementable::Incrementable(int32_t max, int64_t interval, std::string trigger)
    : max_(max), interval_(interval), trigger_(std::move(trigger)) {}

int64_t Incrementable::ServerNow() { return TimeSyncService::Defix(TimeSyncService::UnixDateTime()); }

void Incrementable::Step() {
  if (!IsRefillDue(Count(), Last(), max_, interval_, ServerNow())) return;
  // Moved on before the count changes: UpdateCount ends in CalculateLast, which must have the last
  // word because it stops the timer when this point fills the count.
  SetLast(Last() + interval_);
  UpdateCount(1, true);
}

void Incrementable::Increment(int32_t count) { UpdateCount(count, true); }

void Incrementable::Decrement(int32_t count) { UpdateCount(count, false); }

bool Incrementable::IsFull() const { return Count() >= max_; }

int64_t Incrementable::Next() const {
  if (Last() == 0) return 0;
  return TimeSyncService::Fix(Last()) + interval_;
}

int64_t Incrementable::GetSpan() const { return Next() - TimeSyncService::UnixDateTime(); }

// A stopped timer also gives a negative span, so the zero of Next() has to be excluded first.
bool Incrementable::IsTimeToIncrement() const { return Next() != 0 && GetSpan() <= 0; }

void Incrementable::UpdateCount(int32_t count, bool increment) {
  SetCount(increment ? Count() + count : Count() - count);
  EventManager::TriggerEvent(trigger_);
  CalculateLast();
}

void Incrementable::CalculateLast() { SetLast(StampAfterChange(Count(), max_, Last(), ServerNow())); }

}  // namespace gloomward
