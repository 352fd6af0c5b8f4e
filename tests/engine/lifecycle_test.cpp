/*
 * Checks when component hooks, routines, scene loads, templates, tag searches and reparenting take
 * effect, by stepping an engine frame by frame. Small components record their calls or times, and
 * the tests compare those records between frames. Much of the work is deferred, so which checks
 * stand before a frame and which after it is part of what is tested.
 */
#include <gtest/gtest.h>

#include "TestScene.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

struct Recorder : Component {
  // Points to a list owned by the test, which must outlive the component.
  std::vector<std::string>* calls;
  explicit Recorder(std::vector<std::string>* c) : calls(c) {}
  void awake() override { calls->push_back("awake"); }
  void onEnable() override { calls->push_back("enable"); }
  void start() override { calls->push_back("start"); }
  void update() override { calls->push_back("update"); }
  void onDisable() override { calls->push_back("disable"); }
  void onDestroy() override { calls->push_back("destroy"); }
};

struct Blinker : Component {
  std::vector<double> ticks;
  void start() override { startRoutine(run()); }
  // The loop has no exit of its own; the routine ends only when the engine drops it.
  Routine run() {
    for (;;) {
      co_await WaitForSeconds{1};
      ticks.push_back(Clock::current().time());
    }
  }
};

}  // namespace

TEST(Lifecycle, hooksRunInOrderAcrossActivationAndDestruction) {
  std::vector<std::string> calls;  // outlives the engine, whose shutdown still calls onDestroy
  TestEngine t;
  t.open("A", [&](Scene& s) { s.createRoot("obj").addComponent<Recorder>(&calls); });
  // Waking and enabling are done by the time the scene is open, while start waits for the next
  // frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"awake", "enable"}));
  t.frames();
  EXPECT_EQ(calls, (std::vector<std::string>{"awake", "enable", "start", "update"}));

  GameObject* obj = t.engine.scenes().topScene()->findRoot("obj");
  calls.clear();
  obj->setActive(false);
  t.frames();
  obj->setActive(true);
  // The frame spent inactive adds no update. Coming back calls neither awake nor start again,
  // since both belong to the first activation.
  EXPECT_EQ(calls, (std::vector<std::string>{"disable", "enable"}));

  calls.clear();
  // The reference does not keep the object alive; it turns false once the object is gone.
  Ref<GameObject> ref(obj);
  obj->destroy();
  EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
  t.frames();
  EXPECT_FALSE(ref);
  EXPECT_EQ(calls, (std::vector<std::string>{"disable", "destroy"}));
}

TEST(Lifecycle, inactiveObjectsWakeWhenFirstActivated) {
  std::vector<std::string> calls;  // outlives the engine, whose shutdown still calls onDestroy
  TestEngine t;
  t.open("A", [&](Scene& s) {
    GameObject& parent = s.createRoot("parent");
    // The parent is switched off before the child gets its component, otherwise awake would run
    // while the scene is being built.
    parent.setActive(false);
    parent.addChild("child").addComponent<Recorder>(&calls);
  });
  t.frames(2);
  EXPECT_TRUE(calls.empty());
  t.engine.scenes().topScene()->findRoot("parent")->setActive(true);
  t.frames();
  EXPECT_EQ(calls, (std::vector<std::string>{"awake", "enable", "start", "update"}));
}

TEST(Routines, waitForGameTimeAndDieWithTheirObject) {
  TestEngine t;
  t.open("A", [](Scene& s) { s.createRoot("blinker").addComponent<Blinker>(); });
  GameObject* obj = t.engine.scenes().topScene()->findRoot("blinker");
  Blinker* blinker = obj->getComponent<Blinker>();
  // The routine ticks after one and two seconds of game time; a third tick would need three.
  t.frames(125);  // a little over two seconds
  ASSERT_EQ(blinker->ticks.size(), 2u);
  EXPECT_GE(blinker->ticks[0], 1.0);

  obj->setActive(false);
  // Two seconds off and two seconds on again: a routine that was merely paused, or one begun by a
  // second start, would add ticks here.
  t.frames(120);
  obj->setActive(true);
  t.frames(120);
  EXPECT_EQ(blinker->ticks.size(), 2u) << "a deactivated object's routines stop for good";
}

TEST(Routines, nextFrameResumesInTheFollowingFrame) {
  TestEngine t;
  struct Stepper : Component {
    int steps = 0;
    void start() override { startRoutine(run()); }
    Routine run() {
      ++steps;
      co_await NextFrame{};
      ++steps;
    }
  };
  t.open("A", [](Scene& s) { s.createRoot("o").addComponent<Stepper>(); });
  t.frames();  // start runs the routine up to its first wait
  auto* stepper = t.engine.scenes().topScene()->findRoot("o")->getComponent<Stepper>();
  EXPECT_EQ(stepper->steps, 1);
  t.frames();
  EXPECT_EQ(stepper->steps, 2);
}

TEST(Scenes, singleLoadKeepsOnlyPersistentObjectsAndLogsEachChange) {
  TestEngine t;
  t.open("Home", [](Scene& s) {
    s.createRoot("map");
    s.createRoot("audio");
  });
  // This has to come before the single load below, which discards whatever still belongs to the
  // open scenes.
  t.engine.scenes().dontDestroyOnLoad(*t.engine.scenes().topScene()->findRoot("audio"));
  t.open(
      "Inventory", [](Scene& s) { s.createRoot("bag"); }, LoadMode::Additive);
  EXPECT_EQ(t.engine.scenes().sceneCount(), 2u);
  EXPECT_TRUE(t.logged("Scene loaded: Inventory (additive)"));

  t.open("Splash", [](Scene& s) { s.createRoot("logo"); });
  // One single load removes both the base scene and the additive one above it.
  ASSERT_EQ(t.engine.scenes().sceneCount(), 1u);
  EXPECT_EQ(t.engine.scenes().topScene()->name(), "Splash");
  EXPECT_NE(t.engine.scenes().persistent().findRoot("audio"), nullptr);
  EXPECT_TRUE(t.logged("Scene unloaded: Inventory"));
  EXPECT_TRUE(t.logged("Scene unloaded: Home"));
  EXPECT_TRUE(t.logged("Scene loaded: Splash (single)"));
}

TEST(Scenes, unloadTopLeavesTheBaseAndAFirstLoadHookCanRedirect) {
  TestEngine t;
  t.engine.scenes().setFirstLoadHook([](const std::string&) { return std::string("Splash"); });
  // The hook's answer is a scene name, so that scene must be registered before the first load asks
  // for it.
  t.engine.scenes().registerScene("Splash", [](Scene& s) { s.createRoot("logo"); });
  t.open("Battle", [](Scene& s) { s.createRoot("arena"); });
  EXPECT_EQ(t.engine.scenes().topScene()->name(), "Splash") << "the first load was redirected";

  t.open(
      "Battle", [](Scene& s) { s.createRoot("arena"); }, LoadMode::Additive);
  // The unload is checked only after a frame. The second load of "Battle" was not redirected, so
  // there is a "Battle" to remove here.
  t.engine.scenes().unloadTop();
  t.frames();
  EXPECT_EQ(t.engine.scenes().topScene()->name(), "Splash");
  EXPECT_TRUE(t.logged("Scene unloaded: Battle"));
}

TEST(Templates, instantiateNamesTheObjectAfterThePath) {
  TestEngine t;
  t.engine.templates().add("Prefabs/panels/lock", [](GameObject& root) { root.addChild("veil"); });
  t.open("A", [](Scene& s) { s.createRoot("Canvas"); });
  GameObject* canvas = t.engine.scenes().topScene()->findRoot("Canvas");
  GameObject* lock = t.engine.templates().instantiate("Prefabs/panels/lock", canvas);
  ASSERT_NE(lock, nullptr);
  // Only the last part of the path becomes the name, so the new object is found under "lock".
  EXPECT_EQ(lock->name(), "lock");
  EXPECT_EQ(canvas->find("lock/veil"), lock->findChild("veil"));
  // An unknown path gives null instead of throwing.
  EXPECT_EQ(t.engine.templates().instantiate("Prefabs/panels/none", canvas), nullptr);
}

TEST(Tags, searchListsPersistentObjectsFirstThenScenesBottomToTop) {
  TestEngine t;
  t.open("Home", [](Scene& s) { s.createRoot("homeCanvas").setTag("Canvas"); });
  t.open(
      "Shop", [](Scene& s) { s.createRoot("shopCanvas").setTag("Canvas"); }, LoadMode::Additive);
  // Created last but expected first: the order of the result does not follow creation.
  GameObject& overlay = t.engine.scenes().persistent().createRoot("overlay");
  overlay.setTag("Canvas");
  auto found = t.engine.findGameObjectsWithTag("Canvas");
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0]->name(), "overlay");
  EXPECT_EQ(found[2]->name(), "shopCanvas");
}

TEST(Objects, reparentingKeepsOwnershipAndRejectsCycles) {
  TestEngine t;
  t.open("A", [](Scene& s) {
    GameObject& a = s.createRoot("a");
    a.addChild("b").addChild("c");
    s.createRoot("d");
  });
  Scene& scene = *t.engine.scenes().topScene();
  GameObject* c = scene.find("a/b/c");
  GameObject* d = scene.findRoot("d");
  // Moving a root under another object takes it off the scene's list of roots, leaving only "a".
  d->setParent(c);
  EXPECT_EQ(scene.find("a/b/c/d"), d);
  EXPECT_EQ(scene.roots().size(), 1u);
  // By now "d" sits at a/b/c/d, so putting "a" under it would close a loop.
  EXPECT_THROW(scene.findRoot("a")->setParent(d), std::logic_error);
}
