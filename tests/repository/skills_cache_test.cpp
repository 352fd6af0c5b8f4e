#include <functional>
#include <string>

#include "ServerTest.h"
#include "repository/SkillTreeRepository.h"
#include "repository/SkillsRepository.h"

namespace repositorytest {
namespace {

struct CachedLoader {
  std::string path;
  std::function<void(std::function<void()>)> load;
};

const CachedLoader CACHED_LOADERS[] = {
    {"/skill", gloomward::SkillsRepository::LoadSkills},
    {"/skill/tree", gloomward::SkillTreeRepository::LoadSkillTrees},
};

// The skill catalogue and the trees never change during a run: a second start-up road (after a
// failure sent the player back to "Splash") answers them from memory.
TEST_F(ServerTest, skillsAndTreesAreAskedForOncePerRun) {
  loginAs(HERO);
  for (const auto& loader : CACHED_LOADERS) {
    SCOPED_TRACE(loader.path);
    int first = 0;
    loader.load([&first] { ++first; });
    ASSERT_TRUE(runUntil([&first] { return first > 0; })) << capturedLog();
    ASSERT_TRUE(waitForRequests(loader.path, 1)) << server().output();

    int second = 0;
    loader.load([&second] { ++second; });
    EXPECT_EQ(second, 1) << "no request: the callback runs at once";
    runFor(0.3);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
    // The server is the program's own, started fresh: one request in the whole run.
    EXPECT_EQ(server().requestCount("GET", loader.path), 1) << server().output();
  }
}

}  // namespace
}  // namespace repositorytest
