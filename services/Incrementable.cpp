#include "services/Incrementable.h"

#include <utility>

#include "services/TimeSyncService.h"
#include "ui/EventManager.h"

namespace gloomward {

Incrementable::Incrementable(int32_t max, int32_t interval, std::string trigger)
    : max_(max), interval_(interval), trigger_(std::move(trigger)) {}

void Incrementable::Step() {
  if (Last() == 0 || GetSpan() > 0 || IsFull()) return;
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

bool Incrementable::IsTimeToIncrement() const { return Next() != 0 && GetSpan() <= 0; }

void Incrementable::UpdateCount(int32_t count, bool increment) {
  SetCount(increment ? Count() + count : Count() - count);
  EventManager::TriggerEvent(trigger_);
  CalculateLast();
}

void Incrementable::CalculateLast() {
  if (IsFull())
    SetLast(0);
  else if (Last() == 0)
    SetLast(TimeSyncService::Defix(TimeSyncService::UnixDateTime()));
}

}  // namespace gloomward
