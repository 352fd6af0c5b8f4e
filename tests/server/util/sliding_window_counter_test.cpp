/*
 * Checks the counter's limit and waiting times with time points passed in by hand, so no test has
 * to sleep.
 */
#include <gtest/gtest.h>

#include "server/util/SlidingWindowCounter.h"

namespace gloomward::server {
namespace {

using std::chrono::seconds;
using Clock = SlidingWindowCounter::Clock;

TEST(SlidingWindowCounter, eventsLeaveTheWindowOneByOneAndKeysCountApart) {
  SlidingWindowCounter counter(2, seconds(10));
  const Clock::time_point start{};
  counter.record("a", start);
  counter.record("a", start + seconds(4));
  EXPECT_EQ(counter.waitFor("a", start + seconds(5)), seconds(5)) << "until the first event is 10 s old";
  EXPECT_EQ(counter.waitFor("b", start + seconds(5)), Clock::duration::zero());

  // An event exactly 10 s old no longer counts, so there is room for a third.
  EXPECT_EQ(counter.waitFor("a", start + seconds(10)), Clock::duration::zero());
  counter.record("a", start + seconds(10));
  // The events at 4 s and 10 s are left; the older one goes at 14 s, 3 s after 11 s.
  EXPECT_EQ(counter.waitFor("a", start + seconds(11)), seconds(3)) << "now until the second event leaves";
}

TEST(SlidingWindowCounter, sweepingOutQuietKeysKeepsTheKeysStillInTheWindow) {
  SlidingWindowCounter counter(1, seconds(10));
  const Clock::time_point start{};
  counter.record("a", start);
  counter.record("b", start + seconds(9));
  // At 12 s the event of b is 3 s old and must still block, while that of a has left the window.
  EXPECT_GT(counter.waitFor("b", start + seconds(12)), Clock::duration::zero());
  EXPECT_EQ(counter.waitFor("a", start + seconds(12)), Clock::duration::zero());
}

}  // namespace
}  // namespace gloomward::server
