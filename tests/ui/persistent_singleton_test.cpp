/*
 * Checks the rule that the first instance of a persistent singleton stays for the whole run, using
 * a bare type of its own. A scene is opened, left and loaded again, and since it builds a
 * scheduler each time, the second copy has to remove itself. A neighbouring root checks that
 * moving one root away does not disturb the waking of the others.
 */
#include <gtest/gtest.h>

#include "../engine/TestScene.h"
#include "engine/core/GameObject.h"
#include "ui/PersistentSingleton.h"

using engine::GameObject;
using engine::LoadMode;
using engine::Scene;

namespace {

struct Scheduler : gloomward::PersistentSingleton<Scheduler> {};

struct WakeMark : engine::Component {
  bool* woke;
  explicit WakeMark(bool* flag) : woke(flag) {}
  void awake() override { *woke = true; }
};

// Looks in the persistent scene and in each loaded one, since a surplus copy could be left in
// either.
std::size_t countSchedulers(engine::Engine& engine) {
  std::size_t n = 0;
  for (auto& root : engine.scenes().persistent().roots()) n += root->getComponentsInChildren<Scheduler>(true).size();
  for (auto& scene : engine.scenes().scenes())
    for (auto& root : scene->roots()) n += root->getComponentsInChildren<Scheduler>(true).size();
  return n;
}

}  // namespace

TEST(PersistentSingleton, theFirstInstanceOutlivesSceneChangesAndLaterCopiesDestroyThemselves) {
  // Declared before the engine so that it outlives it; the component keeps a pointer to this flag.
  bool neighbourWoke = false;
  TestEngine t;
  auto buildTown = [&](Scene& s) {
    // The singleton sits on a child, so the test can tell a moved root from a moved child.
    s.createRoot("scheduler").addChild("clock").addComponent<Scheduler>();
    s.createRoot("neighbour").addComponent<WakeMark>(&neighbourWoke);
  };
  t.engine.scenes().registerScene("Other", [](Scene& s) { s.createRoot("map"); });
  t.open("Town", buildTown);

  Scheduler* first = Scheduler::instance.get();
  ASSERT_NE(first, nullptr);
  GameObject* root = first->gameObject().parent();
  EXPECT_EQ(root->name(), "scheduler") << "the whole root moves, not only the component's object";
  EXPECT_TRUE(root->scene()->persistent());
  EXPECT_TRUE(neighbourWoke) << "a root moving away while the scene wakes must not skip the next root";

  t.engine.scenes().load("Other", LoadMode::Single);
  t.frames();
  EXPECT_EQ(Scheduler::instance.get(), first);

  t.engine.scenes().load("Town", LoadMode::Single);
  t.frames();
  EXPECT_EQ(Scheduler::instance.get(), first);
  EXPECT_EQ(countSchedulers(t.engine), 1u) << "the copy the reloaded scene built is gone";
  EXPECT_EQ(t.engine.scenes().topScene()->find("scheduler/clock"), nullptr);
}
