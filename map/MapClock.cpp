/*
 * Answers from a replaceable function when one is set, otherwise from the engine's seconds rounded
 * to whole milliseconds.
 */
#include "map/MapClock.h"

#include <cmath>
#include <utility>

#include "engine/core/Clock.h"

namespace gloomward {
namespace {

// Built on first use and empty until setSource fills it.
std::function<int64_t()>& source() {
  static std::function<int64_t()> s;
  return s;
}

}  // namespace

int64_t MapClock::nowMs() {
  if (source()) return source()();
  return static_cast<int64_t>(std::llround(engine::Clock::current().time() * 1000));
}

void MapClock::setSource(std::function<int64_t()> s) { source() = std::move(s); }

}  // namespace gloomward
