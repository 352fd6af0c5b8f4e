/*
 * Checks the start-up building blocks without a server: task queue, parallel loaders, version
 * comparison and the choice of first scene. In the queue and loader tests the callbacks record
 * into locals and the test makes each step itself, so an expectation shows the state right after a
 * known call.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "BootWorld.h"
#include "boot/ApplicationStart.h"
#include "boot/Parallel.h"
#include "boot/TaskManager.h"
#include "ui/VersionUtil.h"

using namespace gloomward;

// Start() runs the first task and each Next() one more. The exception is logged and the queue
// stays usable: the third call runs the last task, the fourth finds none.
TEST(TaskManager, runsOneTaskPerNextAndStopsAfterAnException) {
  BootWorld w;
  std::vector<int> ran;
  TaskManager tasks;
  tasks.Clear().Add([&] { ran.push_back(1); }).Add([&] { throw std::runtime_error("boom"); }).Add([&] {
    ran.push_back(3);
  });
  tasks.Start();
  tasks.Next();
  EXPECT_EQ(ran, std::vector<int>{1});
  EXPECT_TRUE(w.loggedContaining("MyTasks - Error to call method. message=boom"));
  tasks.Next();
  tasks.Next();
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_EQ(w.count("No tasks to run."), 1);
}

TEST(Parallel, completesOnceWhenTheLastLoaderReportsInAnyOrder) {
  BootWorld w;
  std::vector<Parallel::Done> pending;
  int completed = 0;
  auto parallel = Parallel::Make(w.screen());
  // Keeps the callback instead of calling it, which lets the test choose when and in what order
  // these loaders report.
  auto waiting = [&](Parallel::Done done) { pending.push_back(std::move(done)); };
  parallel->Add({waiting, [](Parallel::Done done) { done(); }, waiting, waiting});
  parallel->Execute([&] { ++completed; });
  ASSERT_EQ(pending.size(), 3u) << "every loader starts in the same frame";
  EXPECT_EQ(parallel->executed(), 1) << "a loader that completes at once counts at once";
  pending[2]();
  pending[0]();
  w.frames(3);
  EXPECT_EQ(completed, 0) << "one loader has not reported";
  // The last of four reports; no frame runs before the check, so completion has to happen inside
  // this call.
  pending[1]();
  EXPECT_EQ(completed, 1);
}

struct VersionCase {
  const char* server;
  int sign;
};

class VersionOrder : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionOrder, comparesThisBuildWithTheServersVersion) {
  int order = VersionUtil::CompareVersion(GetParam().server);
  // Reduces the result to -1, 0 or 1, since only its sign matters: -5 becomes 0 - 1 = -1.
  EXPECT_EQ((order > 0) - (order < 0), GetParam().sign) << GetParam().server;
}

INSTANTIATE_TEST_SUITE_P(Table, VersionOrder,
                         ::testing::Values(VersionCase{"2020.03.14", 0}, VersionCase{"2020.04.01", -1},
                                           VersionCase{"2021.01.01", -1}, VersionCase{"2020.02.01", 1},
                                           VersionCase{"2019.12.31", 1}),
                         [](const auto& info) {
                           std::string name = info.param.server;
                           // GoogleTest parameter names allow no dots: 2020.03.14 becomes
                           // v2020_03_14.
                           std::replace(name.begin(), name.end(), '.', '_');
                           return "v" + name;
                         });

TEST(ApplicationStart, aLaunchOutsideTheSplashOrTestSceneGoesToTheSplash) {
  BootWorld w;
  // The match ignores case but keeps the caller's spelling, so "splash" comes back as "splash".
  for (auto [scene, expected] : std::vector<std::pair<std::string, std::string>>{{"Home", "Splash"},
                                                                                 {"Battle", "Splash"},
                                                                                 {"splash", "splash"},
                                                                                 {"TESTSCENE", "TESTSCENE"},
                                                                                 {"Splash", "Splash"}})
    EXPECT_EQ(ApplicationStart::OnBeforeSceneLoadRuntimeMethod(scene), expected) << scene;
}
