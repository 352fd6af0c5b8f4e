#include "boot/Parallel.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace gloomward {
namespace {

// Calls the loader, then waits until the next frame and ends.
engine::Routine runLoader(Parallel::Loader loader, Parallel::Done report) {
  loader(std::move(report));
  co_await engine::WaitForSeconds{0};
}

}  // namespace

std::shared_ptr<Parallel> Parallel::Make(engine::Component& runner) {
  return std::shared_ptr<Parallel>(new Parallel(runner));
}

Parallel& Parallel::Add(std::vector<Loader> loaders) {
  for (auto& loader : loaders) list_.push_back(std::move(loader));
  return *this;
}

void Parallel::Execute(Done completed) {
  completed_ = std::move(completed);
  engine::Component* runner = runner_.get();
  if (!runner) {
    engine::Log::error("Parallel: the screen that runs the loaders is gone; nothing was started.");
    return;
  }
  // The loaders' callbacks keep this object alive until the last one has reported.
  auto self = shared_from_this();
  for (auto& loader : list_) runner->startRoutine(runLoader(loader, [self] { self->Increment(); }));
}

void Parallel::Increment() {
  int now = ++executed_;
  std::lock_guard<std::mutex> guard(lock_);
  if (now == static_cast<int>(list_.size()) && completed_) completed_();
}

}  // namespace gloomward
