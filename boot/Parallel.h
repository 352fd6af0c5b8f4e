#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Component;
}

namespace gloomward {

// Starts many loaders in the same frame and calls one callback when the last has reported,
// whatever the order of reports. A loader takes its completion callback and calls it once.
class Parallel : public std::enable_shared_from_this<Parallel> {
 public:
  using Done = std::function<void()>;
  using Loader = std::function<void(Done)>;

  // `runner` is the screen object whose routines start the loaders.
  static std::shared_ptr<Parallel> Make(engine::Component& runner);

  Parallel& Add(std::vector<Loader> loaders);
  void Execute(Done completed);

  int executed() const { return executed_.load(); }

 private:
  explicit Parallel(engine::Component& runner) : runner_(&runner) {}
  void Increment();

  std::vector<Loader> list_;
  engine::Ref<engine::Component> runner_;
  Done completed_;
  std::atomic<int> executed_{0};
  std::mutex lock_;
};

}  // namespace gloomward
