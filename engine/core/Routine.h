#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

// A routine is a coroutine that waits for game time or the next frame:
//
//   Routine MyComponent::blink() {
//     co_await WaitForSeconds{1};
//     ...
//   }
//   startRoutine(blink());
//
// It belongs to the component that started it and dies with its object (destroyed or made
// inactive). Write routines as member or free functions taking their inputs by value: a lambda
// coroutine's captures do not live in the coroutine frame.
class Routine {
 public:
  struct promise_type {
    double wakeAt = 0;            // game time, seconds
    std::uint64_t wakeFrame = 0;  // frame count before which it must not resume
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

 private:
  Handle handle_;
};

// Resumes after `seconds` of game time, and never in the frame it was awaited in.
struct WaitForSeconds {
  double seconds = 0;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
