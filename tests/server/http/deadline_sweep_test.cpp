/*
 * Runs a DeadlineSweep on a real event loop for under a second and counts which watched objects it
 * tells that their deadline passed. Each of the four objects stands for one case: expired,
 * postponed, without a deadline, and destroyed while watched.
 */
#include <functional>
#include <gtest/gtest.h>

#include "server/http/DeadlineSweep.h"

namespace gloomward::server {
namespace {

using std::chrono::milliseconds;

struct Counted : DeadlineSweep::Watched {
  int told = 0;
  void onDeadline() override { ++told; }
};

// Runs the worker's loop for `span`, calling `tick` every 20 ms meanwhile.
void runFor(asio::io_context& worker, milliseconds span, const std::function<void()>& tick) {
  asio::steady_timer ticker(worker);
  const auto end = std::chrono::steady_clock::now() + span;
  // The function refers to itself and to the ticker by reference, which holds only because run()
  // below returns before these locals go.
  std::function<void()> next = [&] {
    ticker.expires_after(milliseconds(20));
    ticker.async_wait([&](const beast::error_code&) {
      tick();
      if (std::chrono::steady_clock::now() < end) return next();
      // Ends run() even when the sweep still has a wait of its own pending.
      worker.stop();
    });
  };
  next();
  worker.run();
}

TEST(DeadlineSweep, onlyAPassedDeadlineIsToldAndOnlyOnce) {
  asio::io_context worker;
  DeadlineSweep sweep(worker);
  auto passing = std::make_shared<Counted>();
  auto movedOn = std::make_shared<Counted>();
  auto never = std::make_shared<Counted>();
  auto gone = std::make_shared<Counted>();
  for (const auto& watched : {passing, movedOn, never, gone}) sweep.watch(watched);
  // 300 ms within a run of 900 leaves time for later sweeps to tell it a second time, if they
  // would.
  passing->expiresAfter(milliseconds(300));
  gone->expiresAfter(milliseconds(300));
  // Seen through a weak pointer, the object must be gone at the end, so the sweep may not keep it
  // alive.
  std::weak_ptr<Counted> goneSeen = gone;
  gone.reset();
  sweep.start();
  // A connection that keeps reading pushes its deadline on before it comes.
  runFor(worker, milliseconds(900), [&] { movedOn->expiresAfter(milliseconds(300)); });
  EXPECT_EQ(passing->told, 1);
  EXPECT_EQ(movedOn->told, 0);
  EXPECT_EQ(never->told, 0);
  EXPECT_TRUE(goneSeen.expired());
}

}  // namespace
}  // namespace gloomward::server
