/*
 * Plays whole battles through the game's window on an X display, each against a game server of its
 * own. Every test builds a hero on that server, joins login lines and battle lines into one script
 * of text commands, and hands the script to a device launch, whose exit code and output are then
 * checked. The script runs in order, so login comes first and any language change comes before the
 * battle starts.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "LoginRoad.h"
#include "Screenshots.h"
#include "model/Json.h"
#include "tests/server/support/CharacterRows.h"

using testsupport::GameServer;

namespace {

const std::string SHOTS = "battle";

const std::map<std::string, std::string> GRANTED{{"GLOOMWARD_LOCATION_PERMISSION", "granted"}};

// A level-one hero who owns three warrior skills and fights with them in build 1: a strike, a
// wound that bleeds and a heal.
struct Warrior {
  GameServer server;
  explicit Warrior(const std::vector<std::string>& serverArgs = {}) : server(serverArgs) {
    server.addAccount("hero@example.com", "set-by-the-server-tool", testsupport::NewCharacter{"Aria", "human", "f"});
    // The rows are edited in the server's data folder, so this must follow addAccount, which makes
    // the Aria they name.
    gloomward::test::CharacterRows rows(server.dataFolder());
    rows.setField("Aria", "skills",
                  gloomward::Json::array({{{"id", "war-heavy-strike"}, {"lv", 1}},
                                          {{"id", "war-rend"}, {"lv", 1}},
                                          {{"id", "war-second-breath"}, {"lv", 1}}}));
    // An unused build cell holds a single space, and each build has six cells, so b1 pads its
    // three skills with three spaces.
    const gloomward::Json empty = gloomward::Json::array({" ", " ", " ", " ", " ", " "});
    // Order in b1 matters to the script: war-heavy-strike is first and is tapped as slot-build-1,
    // war-rend is second and is tapped as slot-build-2.
    rows.setField("Aria", "builds",
                  {{"selected", 1},
                   {"b1", gloomward::Json::array({"war-heavy-strike", "war-rend", "war-second-breath", " ", " ", " "})},
                   {"b2", empty},
                   {"b3", empty},
                   {"b4", empty},
                   {"b5", empty}});
  }
};

const std::string SLOTS = "Canvas/panelBuild/slots/";

// The fight against a Giant Rat at Easy, in real time: the wound and the strike tapped (each
// cell covered while it cools down, a status on the rat), the rat's skill banner, the end with
// its victory panel, and the way home; pictures at the tall and the wide shape.
std::vector<std::string> fightLines(const std::string& language, const std::string& victory) {
  // Timing carries this list. The strike's cover must be seen right after the tap and be gone
  // before the second strike, and the pictures between use up part of that time. After the second
  // strike nothing more is tapped, so the 40 seconds must be enough for the fight to finish by
  // itself. Each wide picture is followed by a return to 540 by 960 before the next tap.
  return {"battle 1 1",
          "expect-scene Battle",
          "expect-text Canvas/player/manaBar/numbers 0 / 12",
          "wait 2",
          "tap " + SLOTS + "slot-build-2",
          "expect-visible " + SLOTS + "slot-build-2/cooldown",
          "expect-visible Canvas/monster/status/status",
          "wait 2.5",
          "tap " + SLOTS + "slot-build-1",
          "expect-visible " + SLOTS + "slot-build-1/cooldown",
          "wait 0.2",
          screenshotLine(SHOTS, "mid-" + language + "-540x960"),
          "expect-visible Canvas/skillUsed",
          screenshotLine(SHOTS, "banner-" + language + "-540x960"),
          "resize 1280 720",
          "wait 0.4",
          screenshotLine(SHOTS, "fight-" + language + "-1280x720"),
          "resize 540 960",
          "expect-hidden " + SLOTS + "slot-build-1/cooldown",
          "tap " + SLOTS + "slot-build-1",
          "wait 40",
          "expect-visible Canvas/victory/panel",
          "expect-text Canvas/victory/panel/title " + victory,
          screenshotLine(SHOTS, "end-" + language + "-540x960"),
          "resize 1280 720",
          "wait 0.3",
          screenshotLine(SHOTS, "end-" + language + "-1280x720"),
          "resize 540 960",
          "tap Canvas/victory/panel/btnClose",
          "expect-scene Home"};
}

// The shipped content with the Giant Rat's bite broken: its effect fails when the rat uses it.
std::filesystem::path contentWithABrokenBite(const std::filesystem::path& folder) {
  // Without a recursive option this creates the folder and copies only the files directly inside
  // the content folder. The parent folder must already exist.
  std::filesystem::copy(GameServer::contentFolder(), folder);
  std::ifstream in(folder / "skills.json");
  gloomward::Json skills = gloomward::Json::parse(in);
  in.close();
  // The reference is needed: a copy of each skill would leave the parsed list, and so the written
  // file, unchanged.
  for (auto& skill : skills)
    if (skill.at("id") == "bite") skill["effect"] = "error('the bite is broken')";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // path is returned and a server is started on it.
  std::ofstream(folder / "skills.json") << skills.dump(2);
  return folder;
}

}  // namespace

TEST(BattleScreen, aScriptErrorShowsADialogThatLeadsHome) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test draws in a window: run it under xvfb-run (./test does)";
  // Declared before the hero so that it is destroyed after the server that was given its content.
  testsupport::TempFolder folder{"gloomward-content"};
  Warrior hero({"--content", contentWithABrokenBite(folder.path() / "content").string()});
  Device device(hero.server);
  std::vector<std::string> script = loginLines(device, "hero@example.com");
  // No skill is tapped here: four seconds of waiting leave the rat time to bite, which raises the
  // error.
  script.insert(
      script.end(),
      {"battle 1 1", "expect-scene Battle", "wait 4", "expect-text Canvas/new-dialog/dialog/title The fight stopped",
       screenshotLine(SHOTS, "script-error-en-540x960"), "tap Canvas/new-dialog/dialog/btnGreen", "expect-scene Home"});
  auto run = device.launch(script, false, GRANTED, false, {"--size", "540x960"});
  ASSERT_EQ(run.exitCode, 0) << run.output << hero.server.output();
  EXPECT_NE(run.output.find("the bite is broken"), std::string::npos) << run.output;
}

TEST(BattleScreen, aFightRunsInRealTimeToItsEndAndLeadsHome) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test draws in a window: run it under xvfb-run (./test does)";
  Warrior hero;
  Device device(hero.server);
  std::vector<std::string> script = loginLines(device, "hero@example.com");
  auto fight = fightLines("en", "Victory!");
  script.insert(script.end(), fight.begin(), fight.end());
  auto run = device.launch(script, false, GRANTED, false, {"--size", "540x960"});
  ASSERT_EQ(run.exitCode, 0) << run.output << hero.server.output();
  // A zero exit code covers the scripted steps; these two searches also reject errors that were
  // only printed.
  EXPECT_EQ(run.output.find("HttpError"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("script error"), std::string::npos) << run.output;
}

TEST(BattleScreen, inPortuguese) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test draws in a window: run it under xvfb-run (./test does)";
  Warrior hero;
  Device device(hero.server);
  std::vector<std::string> script = loginLines(device, "hero@example.com");
  {
    // The language lines go between login and fight, so the battle opens in Portuguese and its
    // panel title can be compared with the translated word.
    const auto portuguese = portugueseLines();
    script.insert(script.end(), portuguese.begin(), portuguese.end());
  }
  auto fight = fightLines("pt", "Vitória!");
  script.insert(script.end(), fight.begin(), fight.end());
  auto run = device.launch(script, false, GRANTED, false, {"--size", "540x960"});
  ASSERT_EQ(run.exitCode, 0) << run.output << hero.server.output();
}
