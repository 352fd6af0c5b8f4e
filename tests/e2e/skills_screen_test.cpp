#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "LoginRoad.h"
#include "Screenshots.h"
#include "model/Json.h"
#include "tests/server/support/CharacterRows.h"

using testsupport::GameServer;

namespace {

const std::string SHOTS = "skills";

const std::map<std::string, std::string> GRANTED{{"GLOOMWARD_LOCATION_PERMISSION", "granted"}};
const std::string BLANK = " ";

// Cells of the adventurer tree and of the build, as a script names them.
const std::string QUICK_SHOT = "Canvas/tree/col1/rows/row1/adv-quick-shot";      // active, owned
const std::string POISON_ARROW = "Canvas/tree/col1/rows/row2/adv-poison-arrow";  // active, cost 2
const std::string AIMED_SHOT = "Canvas/tree/col1/rows/row2/adv-aimed-shot";      // active, cost 2
const std::string FIRST_AID = "Canvas/tree/col2/rows/row1/adv-first-aid";        // active, owned
const std::string KEEN_EYE = "Canvas/tree/col3/rows/row1/adv-keen-eye";          // passive, owned
const std::string BUILD = "Canvas/panelBuild/slots/slot-build-";

// Each tree in turn, pictured at both window shapes, ending on the adventurer's; each tab shows
// its tree, known by the skill at the top of its first column.
std::vector<std::string> everyTab(const std::string& language) {
  const std::pair<const char*, const char*> tabs[] = {
      {"war", "war-heavy-strike"}, {"mag", "mag-firebolt"}, {"ass", "ass-backstab"}, {"adv", "adv-quick-shot"}};
  std::vector<std::string> lines;
  for (auto [code, first] : tabs) {
    lines.push_back("tap Canvas/tabs/tab-" + std::string(code));
    lines.push_back("expect-visible Canvas/tree/col1/rows/row1/" + std::string(first));
    auto more = atBothShapes(SHOTS, language + "-tab-" + code);
    lines.insert(lines.end(), more.begin(), more.end());
  }
  return lines;
}

// Aria at level 3 (6 points) owns four skills of cost 1 (2 points left), the passive Keen Eye
// among them; build 1, selected, holds Heavy Strike alone.
struct Hero {
  GameServer server;
  gloomward::test::CharacterRows rows{withHero(server)};

  static const std::filesystem::path& withHero(GameServer& server) {
    server.addAccount("hero@example.com", "set-by-the-server-tool", testsupport::NewCharacter{"Aria", "human", "f"});
    gloomward::test::CharacterRows rows(server.dataFolder());
    rows.setField("Aria", "exp", 120);
    gloomward::Json owned = gloomward::Json::array();
    for (const char* id : {"war-heavy-strike", "adv-quick-shot", "adv-first-aid", "adv-keen-eye"})
      owned.push_back({{"id", id}, {"lv", 1}});
    rows.setField("Aria", "skills", owned);
    const std::vector<std::string> empty(6, BLANK);
    std::vector<std::string> first = empty;
    first[0] = "war-heavy-strike";
    rows.setField("Aria", "builds",
                  {{"selected", 1}, {"b1", first}, {"b2", empty}, {"b3", empty}, {"b4", empty}, {"b5", empty}});
    return server.dataFolder();
  }

  gloomward::Json builds() const { return rows.record("Aria").at("builds"); }
};

}  // namespace

// A player opens the skills screen from the menu, looks at the four trees, drags skills into
// build 1 (a passive one and one already in the build are refused; a skill moves between two
// positions; one from the tree replaces the skill of an occupied position), buys a skill, reads
// about the defence build, and closes with build 5 selected: the builds are saved once, build 1
// selected again.
TEST(SkillsScreen, dragsIntoTheBuildAndSavesItOnce) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test draws in a window: run it under xvfb-run (./test does)";
  Hero hero;
  GameServer& server = hero.server;
  Device device(server);

  std::vector<std::string> script = loginLines(device, "hero@example.com");
  auto add = [&script](std::vector<std::string> lines) { script.insert(script.end(), lines.begin(), lines.end()); };
  add({"tap Canvas/menu/btnSkills", "expect-scene Skills", "expect-text Canvas/txtSkillPoints Skill Points: 2",
       "expect-visible " + BUILD + "1/skill", "expect-hidden Canvas/panelBuild/defence"});
  add(everyTab("en"));
  add({// Into an empty position.
       "drag " + QUICK_SHOT + "/skill " + BUILD + "2", "expect-visible " + BUILD + "2/skill",
       // A passive skill does not move, nor a skill the build holds already.
       "drag " + KEEN_EYE + "/skill " + BUILD + "3", "expect-hidden " + BUILD + "3/skill",
       "drag " + QUICK_SHOT + "/skill " + BUILD + "3", "expect-hidden " + BUILD + "3/skill",
       // Inside the build it moves.
       "drag " + BUILD + "2/skill " + BUILD + "4", "expect-hidden " + BUILD + "2/skill",
       "expect-visible " + BUILD + "4/skill",
       // From the tree onto an occupied position it replaces the skill there, pictured mid-way
       // over an empty one.
       "press " + FIRST_AID + "/skill", "move " + BUILD + "5", "expect-visible DragAndDropCanvas/Icon"});
  add(atBothShapes(SHOTS, "en-dragging"));
  add({"release " + BUILD + "4", "expect-hidden DragAndDropCanvas/Icon"});
  // Two points buy Poison Arrow, its row open since the row above is all owned.
  add({"tap " + POISON_ARROW, "expect-visible Canvas/skillDescription/panel/picture/lock",
       "expect-text Canvas/skillDescription/panel/btnUnlock/Text Unlock: 2 SP"});
  add(atBothShapes(SHOTS, "en-description"));
  add({"tap Canvas/skillDescription/panel/btnUnlock", "expect-hidden Canvas/skillDescription/panel/btnUnlock",
       "expect-hidden Canvas/skillDescription/panel/picture/lock", "expect-text Canvas/txtSkillPoints Skill Points: 0",
       "tap Canvas/skillDescription/panel/btnClose", "expect-hidden Canvas/skillDescription"});
  // With no points left Aimed Shot is offered, but only the dialog answers.
  add({"tap " + AIMED_SHOT, "tap Canvas/skillDescription/panel/btnUnlock",
       "expect-text Canvas/new-dialog/dialog/title No Skill Points", "tap Canvas/new-dialog/dialog/btnGreen",
       "expect-hidden Canvas/new-dialog", "expect-hidden Canvas/lock",
       "expect-visible Canvas/skillDescription/panel/btnUnlock", "tap Canvas/skillDescription/panel/btnClose"});
  // Build 5, the defence build, and its help.
  add({"tap Canvas/panelBuild/buttons/btnBuild5", "expect-visible Canvas/panelBuild/defence",
       "expect-hidden " + BUILD + "1/skill", "tap Canvas/panelBuild/btnDefensiveHelp",
       "expect-visible Canvas/defensive-help"});
  add(atBothShapes(SHOTS, "en-defensive-help"));
  add({"tap Canvas/defensive-help/panel/btnClose", "expect-hidden Canvas/defensive-help", "tap Canvas/header/btnClose",
       "expect-scene Home", "wait 0.5"});
  auto run = device.launch(script, false, GRANTED, false, {"--size", "540x960"});
  ASSERT_EQ(run.exitCode, 0) << run.output << server.output();
  EXPECT_EQ(server.requestCount("POST", "/chars/builds"), 1) << server.output();
  EXPECT_EQ(server.requestCount("POST", "/skill/unlock/adv-poison-arrow"), 1) << server.output();
  EXPECT_EQ(server.requestCount("POST", "/skill/unlock/adv-aimed-shot"), 0) << server.output();
  const gloomward::Json builds = hero.builds();
  EXPECT_EQ(builds.at("selected"), 1);
  EXPECT_EQ(builds.at("b1"), gloomward::Json({"war-heavy-strike", BLANK, BLANK, "adv-first-aid", BLANK, BLANK}));
  EXPECT_EQ(run.output.find("HttpError"), std::string::npos) << run.output;
}

// In Portuguese, from the pre-battle screen: a skill put in and taken out again with the remove
// button, another taken out and put back, build 5 looked at, and the screen closed twice send
// nothing; the pre-battle screen shows build 1 as it was.
TEST(SkillsScreen, anUndoneChangeSendsNothingInPortuguese) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test draws in a window: run it under xvfb-run (./test does)";
  Hero hero;
  GameServer& server = hero.server;
  Device device(server);
  std::vector<std::string> script = loginLines(device, "hero@example.com");
  auto add = [&script](std::vector<std::string> lines) { script.insert(script.end(), lines.begin(), lines.end()); };
  add(portugueseLines());
  add({"expect-hidden Canvas/lock", "tap Canvas/menu/btnSkills", "expect-scene Skills",
       "expect-text Canvas/txtSkillPoints Pontos de Habilidade: 2", "tap Canvas/header/btnClose", "expect-scene Home",
       "open-prebattle 1 e2e-spawn-1", "expect-scene Pre-Battle", "tap Canvas/buttons/btnSkills", "expect-scene Skills",
       "expect-visible " + QUICK_SHOT});
  add(everyTab("pt"));
  add({"drag " + QUICK_SHOT + "/skill " + BUILD + "2", "expect-visible " + BUILD + "2/skill",
       // The cell it went to is marked and offers its remove button.
       "expect-visible " + BUILD + "2/btnClose", "tap " + BUILD + "2/btnClose", "expect-hidden " + BUILD + "2/skill",
       // Heavy Strike, read about, is removed beside its description and dragged back from its tree.
       "tap " + BUILD + "1", "expect-visible Canvas/skillDescription", "tap " + BUILD + "1/btnClose",
       "expect-hidden " + BUILD + "1/skill", "expect-hidden Canvas/skillDescription", "tap Canvas/tabs/tab-war",
       "drag Canvas/tree/col1/rows/row1/war-heavy-strike/skill " + BUILD + "1", "expect-visible " + BUILD + "1/skill"});
  // Carried over the build and let go where it came from, pictured mid-way; then a skill read.
  add({"press " + BUILD + "1/skill", "move " + BUILD + "3", "expect-visible DragAndDropCanvas/Icon"});
  add(atBothShapes(SHOTS, "pt-dragging"));
  add({"release " + BUILD + "1", "expect-hidden DragAndDropCanvas/Icon", "expect-visible " + BUILD + "1/skill",
       "tap Canvas/tree/col2/rows/row1/war-toughness", "expect-visible Canvas/skillDescription/panel/btnUnlock"});
  add(atBothShapes(SHOTS, "pt-description"));
  add({"tap Canvas/skillDescription/panel/btnClose", "tap Canvas/panelBuild/buttons/btnBuild5",
       "expect-visible Canvas/panelBuild/defence", "tap Canvas/header/btnClose", "expect-scene Pre-Battle",
       "expect-visible " + BUILD + "1/skill", "expect-hidden " + BUILD + "2/skill",
       "expect-hidden Canvas/panelBuild/defence", "wait 0.5"});
  auto run = device.launch(script, false, GRANTED, false, {"--size", "540x960"});
  ASSERT_EQ(run.exitCode, 0) << run.output << server.output();
  EXPECT_EQ(server.requestCount("POST", "/chars/builds"), 0) << server.output();
  EXPECT_EQ(hero.builds().at("selected"), 1);
}
