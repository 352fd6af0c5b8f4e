/*
 * Pins down how DeltaInvoke counts towards its period: it adds up frame time or a given step, and
 * starts again from zero after firing.
 */
#include <gtest/gtest.h>
#include <vector>

#include "../engine/TestScene.h"
#include "engine/core/Clock.h"
#include "ui/DeltaInvoke.h"

using gloomward::DeltaInvoke;

TEST(DeltaInvoke, firesOnTheFrameThePeriodIsReachedAndDropsTheRemainder) {
  TestEngine t;
  std::vector<double> fired;
  DeltaInvoke invoke(1.0f, [&] { fired.push_back(engine::Clock::current().time()); });
  for (int i = 0; i < 7; ++i) {  // frames of 0.4 s up to 2.8 s
    t.engine.frame(0.4);
    invoke.Increment();
  }
  // Carrying 0.2 s over would bring the second firing forward to 2.0 s.
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_NEAR(fired[0], 1.2, 1e-6);
  EXPECT_NEAR(fired[1], 2.4, 1e-6) << "the 0.2 s past the first period is not carried over";
}

TEST(DeltaInvoke, aLongFrameFiresOnceAndStartsAgainFromZero) {
  int calls = 0;
  DeltaInvoke invoke(1.0f, [&] { ++calls; });
  // Spans three whole periods, yet may fire only once.
  invoke.Increment(3.5f);
  EXPECT_EQ(calls, 1);
  invoke.Increment(0.9f);
  EXPECT_EQ(calls, 1);
  invoke.Increment(0.1f);
  EXPECT_EQ(calls, 2);
}
