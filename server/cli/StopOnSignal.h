#pragma once

#include <functional>
#include <thread>

namespace gloomward::server {

// Calls `stop` once when the process gets SIGINT or SIGTERM. Construct it before any other
// thread starts: it blocks both signals for the calling thread and every thread started
// after it, and one thread of its own waits for them.
class StopOnSignal {
 public:
  explicit StopOnSignal(std::function<void()> stop);
  ~StopOnSignal();
  StopOnSignal(const StopOnSignal&) = delete;
  StopOnSignal& operator=(const StopOnSignal&) = delete;

 private:
  std::thread waiter_;
};

}  // namespace gloomward::server
