#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <utility>

#include "LoginRoad.h"
#include "Screenshots.h"
#include "tests/server/support/CharacterRows.h"

using gloomward::test::CharacterRows;
using testsupport::GameServer;

namespace {

const std::string SHOTS = "create-char";

const std::map<std::string, std::string> GRANTED{{"GLOOMWARD_LOCATION_PERMISSION", "granted"}};
const std::string RACE = "Canvas/panelSelectRace/";
const std::string SELECTOR = RACE + "select-char/";
const std::string NAME = "Canvas/panelSetName/";
const std::string DIALOG = "Canvas/new-dialog/dialog/";

// The panel as it stands, in the phone's shape and in a wide window.
std::vector<std::string> shoot(const std::string& name) {
  std::vector<std::string> lines;
  for (const auto& [size, label] : {std::pair{"540 960", "540x960"}, std::pair{"1280 720", "1280x720"}}) {
    const std::string file = (screenshotFolder(SHOTS) / (name + "-" + label + ".png")).string();
    lines.insert(lines.end(), {"resize " + std::string(size), "wait 0.2", "screenshot " + file});
  }
  lines.push_back("resize 540 960");
  return lines;
}

// A new address registers and types its mailed code: the start-up road finds no character.
std::vector<std::string> registerAs(const std::string& email, const Device& device) {
  return {"expect-visible Canvas/panelLoginOrRegister",
          "tap Canvas/panelLoginOrRegister/btnRegister",
          "type Canvas/panelRegister/email1Register " + email,
          "type Canvas/panelRegister/email2Register " + email,
          "tap Canvas/panelRegister/btnSubmit",
          "expect-visible Canvas/panelVerificationCode",
          "type-file Canvas/panelVerificationCode/verificationCode " + device.codeFile().string(),
          "tap Canvas/panelVerificationCode/btnSubmit",
          "expect-scene CreateChar",
          "expect-visible Canvas/panelSelectLanguage"};
}

std::vector<std::string> tapTimes(const std::string& path, int times) {
  return std::vector<std::string>(static_cast<std::size_t>(times), "tap " + path);
}

void append(std::vector<std::string>& script, const std::vector<std::string>& lines) {
  script.insert(script.end(), lines.begin(), lines.end());
}

std::string preferences(const Device& device) {
  std::ifstream in(device.configFolder() / "preferences.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// In a window, in real time: a new address makes its hero through the three panels in both
// languages, is stopped by a short name and a locked race, reaches "Home", then changes race
// twice from the gem shop, first with its free change and then for the gem price.
TEST(CharCreation, aNewAddressMakesItsHeroThenChangesRaceFreeAndPaid) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test draws in a window: run it under xvfb-run (./test does)";
  GameServer server;
  Device device(server);
  const CharacterRows rows(server.dataFolder());

  // Once the hero exists, it gets the gems for one paid change and a little more; the free
  // change must leave them as they are.
  std::atomic<bool> stop{false};
  std::string createdAs;  // race and look the hero was made with
  std::thread purse([&] {
    while (!stop) {
      try {
        if (const gloomward::Json made = rows.record("Jo Ann"); !made.is_null()) {
          createdAs = made["race"].get<std::string>() + " " + made["img"].get<std::string>();
          rows.setField("Jo Ann", "gems", 200);
          return;
        }
      } catch (const std::exception&) {
        // The database is busy or not made yet: look again.
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });

  std::vector<std::string> script = registerAs("newcomer@example.com", device);
  append(script, shoot("language-en"));
  append(script, {"tap Canvas/panelSelectLanguage/btnPortuguese", "expect-visible Canvas/panelSelectRace",
                  "expect-text " + RACE + "title Escolha sua raça"});
  append(script, shoot("race-pt"));
  append(script, {"tap " + RACE + "btnNext", "expect-visible Canvas/panelSetName",
                  "expect-text " + NAME + "title Dê um nome ao seu herói"});
  append(script, shoot("name-pt"));
  append(script, {"tap " + NAME + "btnBack", "expect-visible Canvas/panelSelectRace", "tap " + RACE + "btnBack",
                  "expect-visible Canvas/panelSelectLanguage",
                  "expect-text Canvas/panelSelectLanguage/txtChooseLanguage Escolha seu idioma"});
  append(script, shoot("language-pt"));
  append(script, {"tap Canvas/panelSelectLanguage/btnEnglish", "expect-text " + RACE + "title Choose your race"});
  append(script, shoot("race-en"));
  append(script, {"tap " + SELECTOR + "btnAttributesHelp", "expect-visible Canvas/attributes-help/panel", "wait 0.2",
                  "screenshot " + (screenshotFolder(SHOTS) / "attributes-help.png").string(),
                  "tap Canvas/attributes-help/panel/btnClose", "expect-hidden Canvas/attributes-help"});
  // Human, Dwarf, Orc, Forest Elf, Dark Elf: the dark elf is bought, not chosen.
  append(script, tapTimes(SELECTOR + "btnRight", 4));
  append(script, {"expect-visible " + SELECTOR + "frame/lock", "tap " + RACE + "btnNext",
                  "expect-text " + DIALOG + "title Locked",
                  "expect-text " + DIALOG + "message This race is locked. Unlock it in the Gem Shop.",
                  "screenshot " + (screenshotFolder(SHOTS) / "race-locked.png").string(), "tap " + DIALOG + "btnGreen",
                  "expect-hidden Canvas/new-dialog", "expect-visible Canvas/panelSelectRace"});
  append(script, tapTimes(SELECTOR + "btnLeft", 2));
  append(script, {"tap " + SELECTOR + "btnFemale", "expect-text " + SELECTOR + "txtName Orc", "tap " + RACE + "btnNext",
                  "expect-visible Canvas/panelSetName", "expect-text " + NAME + "txtRace Orc"});
  append(script, shoot("name-en"));
  // Two letters and a space: too short once trimmed, so the name dialog, and nothing is sent.
  append(
      script,
      {"type " + NAME + "charName \"Jo \"", "tap " + NAME + "btnFinish", "expect-text " + DIALOG + "title Invalid Name",
       "expect-text " + DIALOG + "message Your name must have at least 3 characters.", "tap " + DIALOG + "btnGreen",
       "expect-hidden Canvas/new-dialog", "type " + NAME + "charName Ann", "expect-text " + NAME + "charName Jo Ann",
       "tap " + NAME + "btnFinish", "expect-scene Home", "expect-hidden Canvas/panelLoadingScreen",
       "expect-hidden Canvas/lock", "expect-text Canvas/topBar/charInfo/txtName Jo Ann", "wait 1",
       "screenshot " + (screenshotFolder(SHOTS) / "home-with-the-new-hero.png").string()});
  // The first change is free.
  append(script, {"tap Canvas/menu/btnShop", "expect-scene GemShop", "tap Canvas/btnChangeRace",
                  "expect-scene CreateChar", "expect-visible Canvas/panelSelectRace",
                  "expect-hidden " + RACE + "btnNext", "expect-text " + RACE + "title Change your race",
                  "expect-text " + RACE + "btnChangeRace/Text Free", "expect-hidden " + RACE + "btnChangeRace/amount"});
  append(script, shoot("race-change-free"));
  append(script, {"tap " + SELECTOR + "btnRight", "tap " + SELECTOR + "btnMale", "tap " + RACE + "btnChangeRace",
                  "expect-scene Splash", "expect-scene Home", "expect-hidden Canvas/panelLoadingScreen",
                  "expect-hidden Canvas/lock"});
  // The second costs the gem price, shown on the button.
  append(script,
         {"tap Canvas/menu/btnShop", "expect-scene GemShop", "tap Canvas/btnChangeRace", "expect-scene CreateChar",
          "expect-text " + RACE + "btnChangeRace/amount 150", "expect-hidden " + RACE + "btnChangeRace/Text"});
  append(script, shoot("race-change-paid"));
  append(script, tapTimes(SELECTOR + "btnRight", 2));
  append(script, {"tap " + RACE + "btnChangeRace", "expect-scene Splash", "expect-scene Home",
                  "expect-hidden Canvas/panelLoadingScreen", "expect-hidden Canvas/lock"});
  // Fifty gems left: the third is refused before asking the server.
  append(script,
         {"tap Canvas/menu/btnShop", "expect-scene GemShop", "tap Canvas/btnChangeRace", "expect-scene CreateChar",
          "expect-text " + RACE + "btnChangeRace/amount 150", "tap " + SELECTOR + "btnRight",
          "tap " + RACE + "btnChangeRace", "expect-text " + DIALOG + "title Not Enough Gems",
          "tap " + DIALOG + "btnGreen", "expect-scene CreateChar", "tap " + RACE + "btnCancel", "expect-scene Home"});

  auto run = device.launch(script, false, GRANTED);
  stop = true;
  purse.join();
  ASSERT_EQ(run.exitCode, 0) << run.output << server.output();

  EXPECT_EQ(createdAs, "orc orc_f");
  const gloomward::Json hero = rows.record("Jo Ann");
  ASSERT_FALSE(hero.is_null()) << "the name is stored trimmed, as typed";
  EXPECT_EQ(hero["race"], "orc");
  EXPECT_EQ(hero["img"], "orc_m");
  EXPECT_EQ(hero["gems"], 50) << "the free change took nothing, the paid one 150 once";
  EXPECT_EQ(hero["updateRaceFree"], false);
  EXPECT_EQ(server.requestCount("POST", "/chars/create/LinuxPlayer"), 1) << "the short name was never sent";
  EXPECT_EQ(server.requestCount("POST", "/chars/race/update/dwarf/m"), 1);
  EXPECT_EQ(server.requestCount("POST", "/chars/race/update/orc/m"), 1);
  EXPECT_EQ(server.requestCount("POST", "/chars/race/update/elf/m"), 0) << "the unaffordable change was not sent";
  EXPECT_EQ(gloomward::Json::parse(preferences(device))["language"], "en") << "the first-run choice is stored";
}

// A name another hero holds, in another case: the server's text in the login-error dialog,
// whose button logs out. The first-run language choice is kept.
TEST(CharCreation, aTakenNameShowsTheServersTextAndLogsOut) {
  GameServer server;
  server.addAccount("hero@example.com", "set-by-the-server-tool", testsupport::NewCharacter{"Aria", "elf", "f"});
  Device device(server);
  std::vector<std::string> script = registerAs("second@example.com", device);
  append(script,
         {"tap Canvas/panelSelectLanguage/btnPortuguese", "tap " + RACE + "btnNext",
          "type " + NAME + "charName \" aRIA \"", "tap " + NAME + "btnFinish", "expect-text " + DIALOG + "title Erro",
          "expect-text " + DIALOG + "message The name \"aRIA\" is taken. Choose another name.",
          "tap " + DIALOG + "btnGreen", "expect-scene Splash", "expect-visible Canvas/panelLoginOrRegister",
          "expect-log Clear Token"});
  auto run = device.launch(script, true, GRANTED);
  ASSERT_EQ(run.exitCode, 0) << run.output << server.output();
  EXPECT_EQ(server.requestCount("POST", "/chars/create/LinuxPlayer"), 1);
  const std::string prefs = preferences(device);
  EXPECT_EQ(gloomward::Json::parse(prefs)["language"], "pt") << prefs;
  EXPECT_EQ(prefs.find("second@example.com"), std::string::npos) << "logged out: the address is forgotten";
}
