#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/CanvasScaler.h"
#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"

namespace engine {

class Component;
class GameObject;
class Input;

struct EngineConfig {
  std::filesystem::path resourceRoot = Resources::defaultRoot();
  Vec2 canvasSize{1080, 1920};  // canvas units, shown whole in any view (540x960 pixels by default)
};

// One running game: clock, scenes, templates, resources, input and routines, and the frame
// that drives them. There is one engine at a time, reached through Engine::current(); a test
// makes its own and owns its clock.
//
// A frame, in order: the clock moves on; frame tasks run (transfers are polled there); input
// already queued has been dispatched by the driver; components start, then update; routines
// resume; objects asked to be destroyed go; scene loads and unloads take effect; layout runs.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool exists();

  Clock& clock() { return clock_; }
  SceneManager& scenes() { return scenes_; }
  Templates& templates() { return templates_; }
  Resources& resources() { return resources_; }
  Input& input() { return *input_; }

  Vec2 canvasSize() const { return view_.reference(); }
  // The window's (or headless view's) size in pixels: the canvas is scaled to fit it.
  void setViewSize(Vec2 pixels);
  const CanvasScaler& view() const { return view_; }
  // The whole view in canvas units: the canvas and the margins around it.
  Rect viewRect() const { return view_.viewRect(); }

  void frame(double seconds);
  void layout();

  // Work run at the start of every frame, before components update. Returns an id.
  int addFrameTask(std::function<void()> task);
  void removeFrameTask(int id);
  // Asks for the next frame to come within `seconds` of the last one (work in flight that a
  // frame task polls, a caret's next blink). A windowed run otherwise sleeps until input
  // arrives or something is due. It holds until the next frame starts.
  void requestFrameWithin(double seconds);
  // Seconds of game time from the last frame's start until the engine has work: a routine or
  // timer due, a component to start, a scene to load, a frame asked for; infinity when none.
  double secondsUntilDue() const;
  // How the headless driver waits for outside work (transfers) between frames of a virtual
  // clock: called with the frame's length in seconds; the default returns at once.
  void setIdleWait(std::function<void(double seconds)> wait) { idleWait_ = std::move(wait); }
  void idle(double seconds) const;

  void quit(int exitCode = 0);
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }

  // Active objects with this tag, in scene order (persistent first, then bottom to top), each
  // scene in tree order.
  std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
  // The first active object with this name, searched the same way.
  GameObject* findObject(std::string_view name) const;

  // Lifecycle plumbing for GameObject and Component.
  bool constructing() const { return constructionDepth_ > 0; }
  void wake(GameObject& object);
  void sleep(GameObject& object);
  void requestDestroy(GameObject& object);
  void destroyNow(GameObject& object);
  void startRoutine(Component& owner, Routine routine);
  void stopRoutines(const Component& owner);

  // Objects built inside a scope (a scene, a template) wake together when it ends, so their
  // components see each other in awake.
  class ConstructionScope {
   public:
    explicit ConstructionScope(Engine& engine) : engine_(engine) { ++engine_.constructionDepth_; }
    ~ConstructionScope() { --engine_.constructionDepth_; }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

   private:
    Engine& engine_;
  };

 private:
  struct RunningRoutine {
    Ref<Component> owner;
    Routine routine;
  };

  void startAndUpdate();
  void resumeRoutines();
  void destroyRequested();
  void callSafely(Component& component, void (Component::*hook)(), const char* hookName);

  Clock clock_;
  SceneManager scenes_;
  Templates templates_;
  Resources resources_;
  std::unique_ptr<Input> input_;
  CanvasScaler view_;
  std::map<int, std::function<void()>> frameTasks_;
  double frameWithin_;
  bool startsPending_ = false;
  int nextTaskId_ = 1;
  std::function<void(double)> idleWait_;
  std::vector<RunningRoutine> routines_;
  std::vector<Ref<GameObject>> destroyQueue_;
  int constructionDepth_ = 0;
  bool quitRequested_ = false;
  int exitCode_ = 0;
  Engine* previous_ = nullptr;
};

}  // namespace engine
