#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "LoginRoad.h"
#include "Screenshots.h"
#include "model/Json.h"
#include "rules/Levels.h"
#include "tests/server/support/CharacterRows.h"

using testsupport::GameServer;

namespace {

const std::string SHOTS = "results";

const std::map<std::string, std::string> NEAR_MONSTERS{{"GLOOMWARD_LOCATION_PERMISSION", "granted"},
                                                       {"GLOOMWARD_LOCATION_START", "51.4850,-0.0150"}};

// The server's monsters depend on its clock: standing at one moment, every run meets the same.
std::vector<std::string> serverClockAt(std::int64_t momentMs) {
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  return {"--clock-offset-ms", std::to_string(momentMs - now)};
}

// A hero with Heavy Strike in build 1, as new characters start, at level one or with the
// experience given.
struct Hero {
  GameServer server{serverClockAt(1'767'268'860'000)};  // 2026-01-01 12:01 UTC
  explicit Hero(int exp = 0) {
    server.addAccount("hero@example.com", "set-by-the-server-tool", testsupport::NewCharacter{"Aria", "human", "f"});
    if (exp > 0) gloomward::test::CharacterRows(server.dataFolder()).setField("Aria", "exp", exp);
  }
};

// Level 8: a hero who wins the Easy fights near the start whatever the fight's luck.
constexpr int SEASONED = 6300;

const std::string GREEN_SLIME = "2";

// The named steps of a fight from the map: to the nearest Green Slime, its pre-battle screen at a
// difficulty, the fight with a few skill taps, until it ends.
std::vector<std::string> fightFromTheMap(int difficulty) {
  return {// walk to a Green Slime and tap it
          "wait 3", "walk-to-monster " + GREEN_SLIME, "wait 2", "tap-monster " + GREEN_SLIME, "expect-scene Pre-Battle",
          // choose the difficulty, once the screen has selected the one it suggests, and start
          "wait 1", "tap Canvas/difficulty/skull" + std::to_string(difficulty), "tap Canvas/buttons/btnBattle",
          "expect-scene Battle",
          // tap skills
          "wait 1", "tap Canvas/panelBuild/slots/slot-build-1", "wait 3", "tap Canvas/panelBuild/slots/slot-build-1",
          "wait 3", "tap Canvas/panelBuild/slots/slot-build-1",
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
  script.insert(script.end(),
                {"expect-visible Canvas/lose/panel", "expect-text Canvas/lose/panel/title Defeat",
                 screenshotLine(SHOTS, "lose-en-540x960"), "tap Canvas/lose/panel/btnLog",
                 "expect-visible Canvas/battle-log/panel", screenshotLine(SHOTS, "battle-log-en-540x960"),
                 "resize 1280 720", "wait 0.3", screenshotLine(SHOTS, "battle-log-en-1280x720"), "resize 540 960",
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
          screenshotLine(SHOTS, "rewards-" + language + "-540x960"),
          "resize 1280 720",
          "wait 0.3",
          screenshotLine(SHOTS, "rewards-" + language + "-1280x720"),
          "resize 540 960",
          "tap Canvas/panelKeys/chest-1/btnInfo",
          "expect-text Canvas/dropChance/panel/row-poor/poor 45%",
          "wait 0.3",
          screenshotLine(SHOTS, "drop-chance-" + language + "-540x960"),
          "resize 1280 720",
          "wait 0.3",
          screenshotLine(SHOTS, "drop-chance-" + language + "-1280x720"),
          "resize 540 960",
          "tap Canvas/dropChance/panel/btnClose",
          "expect-hidden Canvas/dropChance",
          "tap Canvas/tabGoldenKeys",
          "expect-visible Canvas/panelGoldenKeys/chest-4",
          "expect-hidden Canvas/panelKeys",
          "wait 0.3",
          screenshotLine(SHOTS, "rewards-golden-" + language + "-540x960"),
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
  {
    const auto portuguese = portugueseLines();
    script.insert(script.end(), portuguese.begin(), portuguese.end());
  }
  auto pt = rewardsScreenLines("pt", "Baú de Madeira");
  script.insert(script.end(), pt.begin(), pt.end());
  auto run = device.launch(script, false, NEAR_MONSTERS, false, {"--size", "540x960"});
  ASSERT_EQ(run.exitCode, 0) << run.output << hero.server.output();
}

// The name of the marker the script tapped last, from its log line.
std::string lastTappedMarker(const std::string& output) {
  const std::string line = "Tapping the monster marker ";
  const size_t at = output.rfind(line);
  if (at == std::string::npos) return {};
  const size_t start = at + line.size();
  return output.substr(start, output.find('\n', start) - start);
}

// The items of the last win as "id@slot", from its log line.
std::vector<std::string> wonItems(const std::string& output) {
  const size_t at = output.rfind("Fight won.");
  if (at == std::string::npos) return {};
  std::istringstream words(output.substr(at, output.find('\n', at) - at));
  std::vector<std::string> items;
  bool listed = false;
  for (std::string word; words >> word;) {
    if (listed) items.push_back(word);
    listed = listed || word == "items:";
  }
  return items;
}

// The victory in one language: the fight won at Easy, the panel with its loot at both shapes,
// the way home, the marker gone and the backpack with what was won.
std::vector<std::string> victoryLines(const std::string& language, const std::string& title) {
  auto lines = fightFromTheMap(1);
  lines.insert(lines.end(), {"expect-visible Canvas/victory/panel",
                             "expect-text Canvas/victory/panel/title " + title,
                             "expect-visible Canvas/victory/panel/rows/loot-exp",
                             "expect-visible Canvas/victory/panel/rows/loot-gold",
                             "wait 0.3",
                             screenshotLine(SHOTS, "victory-" + language + "-540x960"),
                             "resize 1280 720",
                             "wait 0.3",
                             screenshotLine(SHOTS, "victory-" + language + "-1280x720"),
                             "resize 540 960",
                             "tap Canvas/victory/panel/btnClose",
                             "expect-scene Home",
                             "wait 1",
                             "dump-tree",
                             "expect-hidden Canvas/lock",
                             "tap Canvas/menu/btnBackpack",
                             "expect-scene Inventory",
                             "wait 0.5",
                             "dump-tree",
                             "tap Canvas/header/btnClose",
                             "expect-scene Home"});
  return lines;
}

// Whether the tree dumped after `from` holds an item in the backpack slot `slot`: an object
// "item" among the slot's lines, before the next slot's.
bool slotHoldsItemAfter(const std::string& output, size_t from, const std::string& slot) {
  std::istringstream lines(output.substr(from));
  bool inSlot = false;
  for (std::string line; std::getline(lines, line);) {
    const std::string name =
        line.substr(line.find_first_not_of(' ') == std::string::npos ? 0 : line.find_first_not_of(' '));
    if (name.starts_with("slot_"))
      inSlot = name == slot;
    else if (inSlot && name == "item")
      return true;
  }
  return false;
}

// Whether the dumped tree after `from` shows an active object line naming `name`.
bool shownAfter(const std::string& output, size_t from, const std::string& name) {
  std::istringstream lines(output.substr(from));
  for (std::string line; std::getline(lines, line);)
    if (line.find(name) != std::string::npos && line.find("[inactive]") == std::string::npos) return true;
  return false;
}

class FightWon : public ::testing::TestWithParam<const char*> {};

TEST_P(FightWon, givesItsLootAndTheMonsterLeavesTheMap) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test draws in a window: run it under xvfb-run (./test does)";
  const std::string language = GetParam();
  Hero hero(SEASONED);
  Device device(hero.server);
  std::vector<std::string> script = loginLines(device, "hero@example.com");
  if (language == "pt") {
    const auto portuguese = portugueseLines();
    script.insert(script.end(), portuguese.begin(), portuguese.end());
  }
  auto won = victoryLines(language, language == "pt" ? "Vitória!" : "Victory!");
  script.insert(script.end(), won.begin(), won.end());
  auto run = device.launch(script, false, NEAR_MONSTERS, false, {"--size", "540x960"});
  ASSERT_EQ(run.exitCode, 0) << run.output << hero.server.output();
  EXPECT_EQ(run.output.find("HttpError"), std::string::npos) << run.output;
  EXPECT_EQ(hero.server.requestCount("POST", "/chars/consumeEnergy"), 1) << hero.server.output();
  const std::string marker = lastTappedMarker(run.output);
  ASSERT_FALSE(marker.empty()) << run.output;
  const std::string hash = marker.substr(marker.find('_') + 1);
  EXPECT_NE(run.output.find("Monster removed from the map. hash=" + hash), std::string::npos) << run.output;
  const size_t home = run.output.find("Fight won.");
  ASSERT_NE(home, std::string::npos) << run.output;
  EXPECT_FALSE(shownAfter(run.output, home, marker)) << "the killed monster is gone from the map\n" << run.output;
  const size_t backpack = run.output.rfind("scene Inventory");
  ASSERT_NE(backpack, std::string::npos) << run.output;
  for (const std::string& item : wonItems(run.output))
    EXPECT_TRUE(slotHoldsItemAfter(run.output, backpack, "slot_" + item.substr(item.find('@') + 1)))
        << item << "\n"
        << run.output.substr(backpack);
}

INSTANTIATE_TEST_SUITE_P(Languages, FightWon, ::testing::Values("en", "pt"));

// A chest bought on the reward screen: the server opens it and the reward panel shows its
// entries one a tap, at both shapes.
class ChestBought : public ::testing::TestWithParam<const char*> {};

TEST_P(ChestBought, showsItsRewardOneEntryATap) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test draws in a window: run it under xvfb-run (./test does)";
  const std::string language = GetParam();
  Hero hero;
  Device device(hero.server);
  std::vector<std::string> script = loginLines(device, "hero@example.com");
  if (language == "pt") {
    const auto portuguese = portugueseLines();
    script.insert(script.end(), portuguese.begin(), portuguese.end());
  }
  script.insert(
      script.end(),
      {"expect-hidden Canvas/lock", "tap Canvas/menu/btnRewards", "expect-scene Rewards",
       "expect-visible Canvas/panelKeys/chest-1/btnBuy", "tap Canvas/panelKeys/chest-1/btnBuy",
       "expect-visible Canvas/reward/panel",
       "expect-text Canvas/reward/panel/txtChest " + std::string(language == "pt" ? "Baú de Madeira" : "Wooden Chest"),
       "wait 0.3", screenshotLine(SHOTS, "reward-" + language + "-540x960"), "resize 1280 720", "wait 0.3",
       screenshotLine(SHOTS, "reward-" + language + "-1280x720"), "resize 540 960", "tap Canvas/reward/btnNext",
       "wait 0.3", screenshotLine(SHOTS, "reward-next-" + language + "-540x960")});
  auto run = device.launch(script, false, NEAR_MONSTERS, false, {"--size", "540x960"});
  ASSERT_EQ(run.exitCode, 0) << run.output << hero.server.output();
  EXPECT_EQ(hero.server.requestCount("GET", "/reward/reward/1"), 1) << hero.server.output();
  EXPECT_EQ(run.output.find("HttpError"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Languages, ChestBought, ::testing::Values("en", "pt"));

// One point below level 9: the experience of any win raises the level.
const int NEAR_LEVEL_NINE = static_cast<int>(gloomward::ExpForLevel(9)) - 1;

TEST(BattleResults, aWinThatRaisesTheLevelShowsTheLevelUpPanelWhoseRewardTheServerOpens) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test draws in a window: run it under xvfb-run (./test does)";
  Hero hero(NEAR_LEVEL_NINE);
  Device device(hero.server);
  std::vector<std::string> script = loginLines(device, "hero@example.com");
  auto fight = fightFromTheMap(1);
  script.insert(script.end(), fight.begin(), fight.end());
  script.insert(script.end(),
                {"expect-visible Canvas/victory/panel", "tap Canvas/victory/panel/btnClose", "expect-scene Home",
                 "expect-visible Canvas/lv-up/panel", "expect-text Canvas/lv-up/panel/txtLevel You reached level 9",
                 "wait 0.3", screenshotLine(SHOTS, "level-up-en-540x960"), "tap Canvas/lv-up/panel/btnReward",
                 "expect-visible Canvas/reward/panel",
                 "expect-text Canvas/reward/panel/txtChest " + std::string("Level-Up Chest"), "wait 0.3",
                 screenshotLine(SHOTS, "level-up-reward-en-540x960")});
  auto run = device.launch(script, false, NEAR_MONSTERS, false, {"--size", "540x960"});
  ASSERT_EQ(run.exitCode, 0) << run.output << hero.server.output();
  EXPECT_EQ(hero.server.requestCount("GET", "/reward/lvup"), 1) << hero.server.output();
  EXPECT_EQ(run.output.find("HttpError"), std::string::npos) << run.output;
}

}  // namespace
