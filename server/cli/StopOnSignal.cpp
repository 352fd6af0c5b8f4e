/*
 * Turns SIGINT or SIGTERM into a call of `stop` on an ordinary thread, free of the limits on what
 * a signal handler may do.
 */
#include "server/cli/StopOnSignal.h"

#include <pthread.h>
#include <signal.h>

namespace gloomward::server {
namespace {

sigset_t stopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGUSR1);  // sent by the destructor to end the waiter
  return signals;
}

}  // namespace

StopOnSignal::StopOnSignal(std::function<void()> stop) {
  const sigset_t signals = stopSignals();
  // Done before the thread is created: it inherits this mask, and sigwait needs its signals
  // blocked.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  waiter_ = std::thread([signals, stop = std::move(stop)] {
    int received = 0;
    sigwait(&signals, &received);
    if (received != SIGUSR1) stop();
  });
}

StopOnSignal::~StopOnSignal() {
  pthread_kill(waiter_.native_handle(), SIGUSR1);
  waiter_.join();
}

}  // namespace gloomward::server
