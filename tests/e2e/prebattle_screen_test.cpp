#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "LoginRoad.h"
#include "Screenshots.h"
#include "model/Json.h"
#include "model/Monster.h"
#include "model/PlayerChar.h"
#include "model/Skill.h"
#include "rules/Power.h"
#include "rules/battle/Fighters.h"
#include "tests/server/support/CharacterRows.h"
#include "tests/server/support/DatabaseRows.h"

using testsupport::GameServer;

namespace {

const std::string SHOTS = "prebattle";

const std::map<std::string, std::string> GRANTED{{"GLOOMWARD_LOCATION_PERMISSION", "granted"}};
constexpr const char* HASH = "e2e-spawn-1";

// The first shipped monster with skills, its power as the server computes it.
gloomward::MonsterBattle aMonsterWithSkills() {
  std::ifstream in(GameServer::contentFolder() / "monsters.json");
  for (const auto& entry : gloomward::Json::parse(in)) {
    auto monster = entry.get<gloomward::MonsterBattle>();
    if (monster.skills.empty()) continue;
    monster.power = gloomward::PowerOf(monster.attr);
    return monster;
  }
  throw std::runtime_error("no shipped monster has skills");
}

// Opens the screen for the monster, goes through the five skulls checking the power and the
// difficulty's name each shows, and takes the pictures of two of them.
std::vector<std::string> difficultyLines(const gloomward::MonsterBattle& monster, const std::string& language,
                                         const std::vector<std::string>& names) {
  std::vector<std::string> lines = {"open-prebattle " + std::to_string(monster.id) + " " + HASH,
                                    "expect-scene Pre-Battle", "expect-text Canvas/monster/facts/name " + monster.name,
                                    "expect-visible Canvas/difficulty/recommended",
                                    "expect-hidden Canvas/panelBuild/defence"};
  const std::string label = language == "en" ? "Dificulty: " : "Dificuldade: ";
  const std::string power = language == "en" ? "Power: " : "Poder: ";
  for (int d = 5; d >= 1; --d) {
    lines.push_back("tap Canvas/difficulty/skull" + std::to_string(d));
    lines.push_back("expect-text Canvas/monster/facts/difficulty " + label + names[d - 1]);
    lines.push_back("expect-text Canvas/monster/facts/power " + power +
                    std::to_string(gloomward::PowerUpMonster(monster, d).power));
    if (d == 4 || d == 1) {
      auto more = atBothShapes(SHOTS, "prebattle-" + language + "-difficulty" + std::to_string(d));
      lines.insert(lines.end(), more.begin(), more.end());
    }
  }
  lines.insert(lines.end(), {"tap Canvas/monsterSkills/slots/slot_1", "expect-visible Canvas/skillDescription"});
  auto more = atBothShapes(SHOTS, "prebattle-" + language + "-skill");
  lines.insert(lines.end(), more.begin(), more.end());
  lines.insert(lines.end(), {"tap Canvas/skillDescription/panel/btnClose", "expect-hidden Canvas/skillDescription"});
  return lines;
}

struct Hero {
  GameServer server;
  gloomward::test::CharacterRows rows{withHero(server)};

  static const std::filesystem::path& withHero(GameServer& server) {
    server.addAccount("hero@example.com", "set-by-the-server-tool", testsupport::NewCharacter{"Aria", "human", "f"});
    gloomward::test::CharacterRows rows(server.dataFolder());
    rows.setField("Aria", "ene", 3);
    rows.setField("Aria", "lastUpdate", 0);
    // Three active skills owned, in build 1 at positions 1, 2 and 4.
    std::ifstream in(GameServer::contentFolder() / "skills.json");
    gloomward::Json owned = gloomward::Json::array();
    std::vector<std::string> build(6, " ");
    for (const auto& entry : gloomward::Json::parse(in)) {
      const auto skill = entry.get<gloomward::Skill>();
      if (skill.tree == "oth" || skill.tp == "p" || owned.size() == 3) continue;
      build[owned.size() == 2 ? 3 : owned.size()] = skill.id;
      owned.push_back({{"id", skill.id}, {"lv", 1}});
    }
    rows.setField("Aria", "skills", owned);
    rows.setField("Aria", "builds",
                  {{"selected", 5},
                   {"b1", build},
                   {"b2", std::vector<std::string>(6, " ")},
                   {"b3", std::vector<std::string>(6, " ")},
                   {"b4", std::vector<std::string>(6, " ")},
                   {"b5", build}});
    return server.dataFolder();
  }
};

}  // namespace

// A player opens the pre-battle screen for a monster, tries the five difficulties, reads one of
// its skills and starts the fight at "Hard": one energy is spent, the fight is
// opened on the server for that monster and difficulty, and "Battle" takes the screen's place.
TEST(PreBattleScreen, difficultiesThenBattleSpendsOneEnergy) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test draws in a window: run it under xvfb-run (./test does)";
  Hero hero;
  GameServer& server = hero.server;
  Device device(server);
  const auto monster = aMonsterWithSkills();

  std::vector<std::string> script = loginLines(device, "hero@example.com");
  auto add = [&script](std::vector<std::string> lines) { script.insert(script.end(), lines.begin(), lines.end()); };
  add(difficultyLines(monster, "en", {"Easy", "Medium", "Hard", "Titan", "Hell"}));
  // Build 2 is empty and build 1 comes back; the backpack opens on top and closes back here.
  add({"tap Canvas/panelBuild/buttons/btnBuild2", "expect-hidden Canvas/panelBuild/slots/slot-build-1/skill",
       "tap Canvas/panelBuild/buttons/btnBuild1", "expect-visible Canvas/panelBuild/slots/slot-build-1/skill",
       "tap Canvas/buttons/btnInventory", "expect-scene Inventory", "tap Canvas/header/btnClose",
       "expect-scene Pre-Battle", "wait 1"});
  add({"expect-text Canvas/energy/bar/lblenergy 3/20", "tap Canvas/difficulty/skull3", "tap Canvas/buttons/btnBattle",
       "expect-scene Battle", "expect-log Scene unloaded: Pre-Battle"});
  add(atBothShapes(SHOTS, "battle-opened-en"));
  auto run = device.launch(script, false, GRANTED, false, {"--size", "540x960"});
  ASSERT_EQ(run.exitCode, 0) << run.output << server.output();
  EXPECT_EQ(server.requestCount("POST", "/chars/consumeEnergy"), 1) << server.output();
  EXPECT_EQ(hero.rows.record("Aria").at("ene"), 2);
  const auto opened =
      gloomward::test::DatabaseRows(server.dataFolder())
          .readText("SELECT monster_hash || '/' || monster_id || '/' || difficult FROM pending_fights", {});
  EXPECT_EQ(opened.value_or("none"), std::string(HASH) + "/" + std::to_string(monster.id) + "/3");
  EXPECT_EQ(run.output.find("HttpError"), std::string::npos) << run.output;
}

// With no energy left the dialog says so, nothing is asked and the player stays on the screen;
// the same screen in Portuguese; a monster the catalogue lacks opens no fight.
TEST(PreBattleScreen, noEnergyKeepsThePlayerHereInPortuguese) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test draws in a window: run it under xvfb-run (./test does)";
  Hero hero;
  GameServer& server = hero.server;
  hero.rows.setField("Aria", "ene", 0);
  Device device(server);
  const auto monster = aMonsterWithSkills();

  std::vector<std::string> script = loginLines(device, "hero@example.com");
  auto add = [&script](std::vector<std::string> lines) { script.insert(script.end(), lines.begin(), lines.end()); };
  add(portugueseLines());
  add(difficultyLines(monster, "pt", {"Fácil", "Médio", "Difícil", "Titã", "Inferno"}));
  add({"tap Canvas/buttons/btnBattle", "expect-text Canvas/new-dialog/dialog/title Sem energia"});
  add(atBothShapes(SHOTS, "prebattle-pt-no-energy"));
  add({"tap Canvas/new-dialog/dialog/btnGreen", "expect-scene Pre-Battle", "tap Canvas/buttons/btnRun",
       "expect-scene Home"});
  // A monster the catalogue lacks: the connection dialog instead of a screen to fight from.
  add({"open-prebattle 987654 no-such-spawn", "expect-scene Pre-Battle",
       "expect-text Canvas/new-dialog/dialog/title Erro de conexão", "expect-text Canvas/monster/facts/name \"\""});
  auto run = device.launch(script, false, GRANTED, false, {"--size", "540x960"});
  ASSERT_EQ(run.exitCode, 0) << run.output << server.output();
  EXPECT_EQ(server.requestCount("POST", "/chars/consumeEnergy"), 0) << server.output();
}
