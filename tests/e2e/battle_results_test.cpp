#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "LoginRoad.h"
#include "model/Json.h"
#include "tests/server/support/CharacterRows.h"

using testsupport::GameServer;

namespace {

const std::map<std::string, std::string> NEAR_MONSTERS{{"GLOOMWARD_LOCATION_PERMISSION", "granted"},
                                                       {"GLOOMWARD_LOCATION_START", "51.4850,-0.0150"}};

std::string shot(const std::string& name) {
  auto folder = std::filesystem::path(GLOOMWARD_TEST_OUTPUT) / "screenshots" / "results";
  std::filesystem::create_directories(folder);
  return "screenshot " + (folder / (name + ".png")).string();
}

// The server's monsters depend on its clock: standing at one moment, every run meets the same.
std::vector<std::string> serverClockAt(std::int64_t momentMs) {
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  return {"--clock-offset-ms", std::to_string(momentMs - now)};
}

// A level-one hero with Heavy Strike in build 1, as new characters start.
struct Hero {
  GameServer server{serverClockAt(1'767'268'860'000)};  // 2026-01-01 12:01 UTC
  Hero() {
    server.addAccount("hero@example.com", "set-by-the-server-tool", testsupport::NewCharacter{"Aria", "human", "f"});
  }
};

// The named steps of a fight from the map: to the nearest monster, its pre-battle screen at a
// difficulty, the fight with a few skill taps, until it ends.
std::vector<std::string> fightFromTheMap(int difficulty) {
  return {// walk to a monster and tap it
          "wait 3", "walk-to-monster", "wait 2", "tap-monster", "expect-scene Pre-Battle",
          // choose the difficulty and start
          "tap Canvas/difficulty/skull" + std::to_string(difficulty), "tap Canvas/buttons/btnBattle",
          "expect-scene Battle",
          // tap skills
          "wait 1", "tap Canvas/skills/skill_1", "wait 3", "tap Canvas/skills/skill_1", "wait 3",
          "tap Canvas/skills/skill_1",
          // let it end
          "wait 50"};
}

TEST(BattleResults, aFightLostOnTheMapShowsTheLosePanelSendsNothingAndItsLogReads) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test draws in a window: run it under xvfb-run (./test does)";
  Hero hero;
  Device device(hero.server);
  std::vector<std::string> script = loginLines(device, "hero@example.com");
  auto fight = fightFromTheMap(5);
  script.insert(script.end(), fight.begin(), fight.end());
  script.insert(
      script.end(),
      {"expect-visible Canvas/lose/panel", "expect-text Canvas/lose/panel/title Defeat", shot("lose-en-540x960"),
       "tap Canvas/lose/panel/btnLog", "expect-visible Canvas/battle-log/panel", shot("battle-log-en-540x960"),
       "resize 1280 720", "wait 0.3", shot("battle-log-en-1280x720"), "resize 540 960",
       "tap Canvas/battle-log/panel/btnClose", "tap Canvas/lose/panel/btnClose", "expect-scene Home"});
  auto run = device.launch(script, false, NEAR_MONSTERS, false, {"--size", "540x960"});
  ASSERT_EQ(run.exitCode, 0) << run.output << hero.server.output();
  EXPECT_EQ(hero.server.requestCount("POST", "/chars/consumeEnergy"), 1) << hero.server.output();
  EXPECT_EQ(run.output.find("/battle/win"), std::string::npos) << "a lost fight sends nothing\n" << run.output;
  EXPECT_EQ(run.output.find("HttpError"), std::string::npos) << run.output;
}

// The reward screen in one language: both chest lists, a locked chest, the odds of the first,
// each at the tall and the wide shape.
std::vector<std::string> rewardsScreenLines(const std::string& language, const std::string& firstChest) {
  return {"expect-hidden Canvas/lock",
          "tap Canvas/menu/btnRewards",
          "expect-scene Rewards",
          "expect-text Canvas/panelKeys/chest-1/txtName " + firstChest,
          "expect-hidden Canvas/panelKeys/chest-1/lock",
          "expect-visible Canvas/panelKeys/chest-2/lock",
          "wait 0.3",
          shot("rewards-" + language + "-540x960"),
          "resize 1280 720",
          "wait 0.3",
          shot("rewards-" + language + "-1280x720"),
          "resize 540 960",
          "tap Canvas/panelKeys/chest-1/btnInfo",
          "expect-text Canvas/dropChance/panel/row-poor/poor Poor: 45%",
          "wait 0.3",
          shot("drop-chance-" + language + "-540x960"),
          "resize 1280 720",
          "wait 0.3",
          shot("drop-chance-" + language + "-1280x720"),
          "resize 540 960",
          "tap Canvas/dropChance/panel/btnClose",
          "expect-hidden Canvas/dropChance",
          "tap Canvas/tabGoldenKeys",
          "expect-visible Canvas/panelGoldenKeys/chest-4",
          "expect-hidden Canvas/panelKeys",
          "wait 0.3",
          shot("rewards-golden-" + language + "-540x960"),
          "tap Canvas/header/btnClose",
          "expect-scene Home"};
}

TEST(BattleResults, theRewardsScreenListsTheChestsRachelSellsWithTheirOdds) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test draws in a window: run it under xvfb-run (./test does)";
  Hero hero;
  Device device(hero.server);
  std::vector<std::string> script = loginLines(device, "hero@example.com");
  auto en = rewardsScreenLines("en", "Wooden Chest");
  script.insert(script.end(), en.begin(), en.end());
  script.insert(script.end(), {"tap Canvas/sideMenu/btnConfig", "tap Canvas/settings/panel/panelPT",
                               "tap Canvas/settings/panel/btnClose", "expect-scene Splash", "expect-scene Home",
                               "expect-hidden Canvas/panelLoadingScreen"});
  auto pt = rewardsScreenLines("pt", "Baú de Madeira");
  script.insert(script.end(), pt.begin(), pt.end());
  auto run = device.launch(script, false, NEAR_MONSTERS, false, {"--size", "540x960"});
  ASSERT_EQ(run.exitCode, 0) << run.output << hero.server.output();
}

}  // namespace
