/*
 * Runs the game's frames and the life of its objects. A frame advances the clock, then runs the
 * frame tasks, start and update hooks, due routines, destruction, pending scene changes and
 * layout, in that order. wake() and sleep() call the hooks for objects that become active or stop
 * being so, while destruction is queued and carried out late in the frame, so pointers gathered
 * earlier in it stay usable. Standard exceptions from tasks, hooks and routines are logged and the
 * frame goes on.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Input.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {

Engine* currentEngine = nullptr;

constexpr double NEVER = std::numeric_limits<double>::infinity();

template <class Visit>
void forEachObject(GameObject& object, bool activeOnly, Visit& visit) {
  if (activeOnly && !object.activeSelf()) return;
  visit(object);
  for (std::size_t i = 0; i < object.children().size(); ++i) forEachObject(*object.children()[i], activeOnly, visit);
}

}  // namespace

Engine::Engine(EngineConfig config)
    : resources_(std::move(config.resourceRoot)),
      input_(std::make_unique<Input>(*this)),
      view_(config.canvasSize, config.canvasSize * 0.5f),
      frameWithin_(NEVER) {
  // Engines nest: the newest is current and its destructor brings back the one before, so they
  // must be destroyed in reverse order of creation.
  previous_ = currentEngine;
  currentEngine = this;
}

Engine::~Engine() {
  // Scenes go while currentEngine still points here, so teardown code that calls Engine::current()
  // finds this engine.
  scenes_.clear();
  routines_.clear();
  currentEngine = previous_;
}

Engine& Engine::current() {
  if (!currentEngine) throw std::logic_error("No engine is running; create an engine::Engine first.");
  return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

void Engine::setViewSize(Vec2 pixels) { view_ = CanvasScaler(view_.reference(), pixels); }

void Engine::frame(double seconds) {
  clock_.beginFrame(seconds);
  // A request lasts one frame; whoever still needs an early frame must ask again during this one.
  frameWithin_ = NEVER;
  // Runs over a copy, so a task may add or remove tasks. One removed during the loop still runs
  // this frame.
  auto tasks = frameTasks_;
  for (auto& [id, task] : tasks) {
    try {
      task();
    } catch (const std::exception& e) {
      Log::error(std::string("Exception in a frame task: ") + e.what());
    }
  }
  startAndUpdate();
  resumeRoutines();
  destroyRequested();
  scenes_.applyPending();
  // A second pass takes the objects whose destruction was requested while the scenes changed.
  destroyRequested();
  layout();
}

void Engine::layout() {
  Rect canvas = view_.canvasRect();
  for (auto& root : scenes_.persistent().roots()) layoutTree(*root, canvas);
  for (auto& scene : scenes_.scenes())
    for (auto& root : scene->roots()) layoutTree(*root, canvas);
}

void Engine::callSafely(Component& component, void (Component::*hook)(), const char* hookName) {
  try {
    (component.*hook)();
  } catch (const std::exception& e) {
    Log::error("Exception in " + component.gameObject().name() + "." + hookName + ": " + e.what());
  }
}

void Engine::startAndUpdate() {
  // Cleared before the hooks run, so that an object woken by one sets it again and
  // secondsUntilDue() answers 0.
  startsPending_ = false;
  std::vector<Component*> active;
  auto visit = [&](GameObject& object) {
    if (object.destroyRequested()) return;
    for (auto& c : object.components()) active.push_back(c.get());
  };
  for (auto& root : scenes_.persistent().roots()) forEachObject(*root, true, visit);
  for (auto& scene : scenes_.scenes())
    for (auto& root : scene->roots()) forEachObject(*root, true, visit);

  // Nothing is deleted before the end of the frame, so the pointers stay valid.
  for (Component* c : active) {
    // Checked again for each component, because an earlier hook may have disabled it or marked its
    // object for destruction.
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    callSafely(*c, &Component::start, "start");
  }
  // A separate loop, so the starts are done before the first update. Components added by these
  // hooks are not in the list and wait for the next frame.
  for (Component* c : active)
    if (c->started_ && c->isActiveAndEnabled()) callSafely(*c, &Component::update, "update");
}

void Engine::startRoutine(Component& owner, Routine routine) {
  if (routine.done()) return;
  // A routine that ends before its first wait never enters the list.
  routine.handle().resume();
  if (routine.done()) {
    if (auto error = routine.handle().promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        Log::error("Exception in a routine of " + owner.gameObject().name() + ": " + e.what());
      }
    }
    return;
  }
  routines_.push_back({Ref<Component>(owner), std::move(routine)});
}

void Engine::stopRoutines(const Component& owner) {
  // Just marks the entry: the caller may be the very routine being resumed, and erasing it here
  // would destroy a running coroutine and shift the indices in resumeRoutines(), which sweeps the
  // marked ones afterwards.
  for (auto& r : routines_)
    if (r.owner.id() == owner.instanceId()) r.owner.reset();
}

void Engine::resumeRoutines() {
  // Goes by index because a resumed routine may start another, which can reallocate the list.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    Component* owner = routines_[i].owner.get();
    // An inactive owner ends its routine rather than pausing it; waking the object does not bring
    // it back.
    if (!owner || !owner->gameObject().activeInHierarchy() || owner->gameObject().destroyRequested()) {
      routines_[i].owner.reset();
      continue;
    }
    auto handle = routines_[i].routine.handle();
    auto& promise = handle.promise();
    // Both the frame and the time must have been reached.
    if (promise.wakeFrame > clock_.frameCount() || promise.wakeAt > clock_.time()) continue;
    handle.resume();
    if (handle.done()) {
      if (promise.error) {
        try {
          std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
          Log::error("Exception in a routine of " + owner->gameObject().name() + ": " + e.what());
        }
      }
      routines_[i].owner.reset();
    }
  }
  std::erase_if(routines_, [](const RunningRoutine& r) { return r.owner.id() == 0; });
}

void Engine::wake(GameObject& object) {
  if (constructing() || !object.activeInHierarchy()) return;
  // An index with the size read anew, since a hook may change the list and a range-for's iterators
  // would then be invalid.
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    Component& c = *object.components()[i];
    if (!c.awakened_) {
      c.awakened_ = true;
      callSafely(c, &Component::awake, "awake");
    }
    if (!c.started_) startsPending_ = true;
    // Asked again because awake may have deactivated the object. The flag is set before the hook,
    // so a nested wake() does not call onEnable twice.
    if (c.enabled_ && !c.enabledCalled_ && object.activeInHierarchy()) {
      c.enabledCalled_ = true;
      callSafely(c, &Component::onEnable, "onEnable");
    }
  }
  for (std::size_t i = 0; i < object.children().size(); ++i)
    if (object.children()[i]->activeSelf()) wake(*object.children()[i]);
}

void Engine::sleep(GameObject& object) {
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    Component& c = *object.components()[i];
    // Without a matching onEnable there is no onDisable, so sleeping an object twice does no harm.
    if (c.enabledCalled_) {
      c.enabledCalled_ = false;
      callSafely(c, &Component::onDisable, "onDisable");
    }
  }
  for (std::size_t i = 0; i < object.children().size(); ++i) sleep(*object.children()[i]);
}

void Engine::requestDestroy(GameObject& object) { destroyQueue_.emplace_back(&object); }

void Engine::destroyNow(GameObject& object) {
  // onDisable comes before onDestroy, and both run while the whole subtree still exists.
  sleep(object);
  std::vector<Component*> awakened;
  auto visit = [&](GameObject& o) {
    o.destroyRequested_ = true;
    for (auto& c : o.components())
      if (c->awakened_) awakened.push_back(c.get());
  };
  // Inactive children are visited too, but a component that never awoke gets no onDestroy.
  forEachObject(object, false, visit);
  for (Component* c : awakened) callSafely(*c, &Component::onDestroy, "onDestroy");
  auto owned = object.detach();  // deleted here, with its children and components
}

void Engine::destroyRequested() {
  // Hooks may request more destruction. The queue is moved out first, so those requests land in a
  // fresh one and the loop takes them in the same pass.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : queue)
      if (GameObject* object = ref.get()) destroyNow(*object);
  }
}

int Engine::addFrameTask(std::function<void()> task) {
  int id = nextTaskId_++;
  frameTasks_.emplace(id, std::move(task));
  return id;
}

void Engine::removeFrameTask(int id) { frameTasks_.erase(id); }

// The earliest request wins and a negative one counts as 0: after 2 and 0.5 the frame is due
// within 0.5.
void Engine::requestFrameWithin(double seconds) { frameWithin_ = std::min(frameWithin_, std::max(0.0, seconds)); }

double Engine::secondsUntilDue() const {
  if (startsPending_ || scenes_.hasPending() || !destroyQueue_.empty()) return 0;
  double due = frameWithin_;
  for (const auto& r : routines_) {
    if (r.owner.id() == 0 || r.routine.done()) continue;
    // A routine waking at 12.5 when the clock reads 12 is due in 0.5; a wake time already past
    // gives 0. With nothing waiting the result stays infinite.
    due = std::min(due, std::max(0.0, r.routine.handle().promise().wakeAt - clock_.time()));
  }
  return due;
}

void Engine::idle(double seconds) const {
  if (idleWait_) idleWait_(seconds);
}

void Engine::quit(int exitCode) {
  quitRequested_ = true;
  exitCode_ = exitCode;
}

std::vector<GameObject*> Engine::findGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  auto visit = [&](GameObject& o) {
    if (o.tag() == tag && !o.destroyRequested()) found.push_back(&o);
  };
  for (auto& root : scenes_.persistent().roots()) forEachObject(*root, true, visit);
  for (auto& scene : scenes_.scenes())
    for (auto& root : scene->roots()) forEachObject(*root, true, visit);
  return found;
}

GameObject* Engine::findObject(std::string_view name) const {
  GameObject* found = nullptr;
  auto visit = [&](GameObject& o) {
    // The first match wins, parents before their children and the persistent scene before the
    // others. The walk still finishes, and inactive objects are not found.
    if (!found && o.name() == name && !o.destroyRequested()) found = &o;
  };
  for (auto& root : scenes_.persistent().roots()) forEachObject(*root, true, visit);
  for (auto& scene : scenes_.scenes())
    for (auto& root : scene->roots()) forEachObject(*root, true, visit);
  return found;
}

}  // namespace engine
