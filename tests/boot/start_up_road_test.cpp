/*
 * Runs StartGame() against a test GameServer and checks where the start ends: on Home, in
 * character creation, or at an update dialog over Splash. Each test first adds and logs in an
 * account, then runs frames until the awaited scene or dialog shows. Request counts are read only
 * after 30 further frames, so a request that starts late or twice is still counted.
 */
#include <gtest/gtest.h>

#include "BootWorld.h"
#include "GameServer.h"
#include "boot/GameStartService.h"
#include "engine/core/Scene.h"
#include "repository/CharRepository.h"
#include "ui/GameSession.h"

using namespace gloomward;
using testsupport::GameServer;
using testsupport::runFramesUntil;

namespace {

// Both account tests loop over this list: each path must be requested exactly once with a
// character and not at all without one.
const char* LOADER_PATHS[] = {"/time",
                              "/friends-list",
                              "/monsters",
                              "/item",
                              "/skill",
                              "/inventory",
                              "/gem-shop",
                              "/reward/chests",
                              "/npc",
                              "/relic",
                              "/mounts",
                              "/season/leagues",
                              "/negotiation/details",
                              "/negotiation/list",
                              "/skill/tree"};

// Gives "" while no scene is on the stack, so polling can begin before the first scene is up.
std::string topScene(BootWorld& w) {
  auto* top = w.engine.scenes().topScene();
  return top ? top->name() : "";
}

// Takes the first dialog that has a title node; "" means none is up yet, and the version test
// polls on that.
std::string dialogTitle(BootWorld& w) {
  for (auto* dialog : w.engine.findGameObjectsWithTag("dialog"))
    if (auto* title = dialog->find("dialog/title")) return title->getComponent<engine::Label>()->text;
  return "";
}

}  // namespace

TEST(StartUpRoad, anAccountWithACharacterLoadsEverythingAndOpensHomeOnce) {
  BootWorld w;
  GameServer server;
  server.addAccount("hero@example.com", "device-password", testsupport::NewCharacter{"Aria", "human", "f"});
  server.login("hero@example.com", "device-password");

  GameStartService::Make(w.screen())->StartGame();
  ASSERT_TRUE(runFramesUntil([&] { return topScene(w) == "Home"; })) << server.output();
  w.frames(30);
  EXPECT_EQ(w.count("Scene loaded: Home (single)"), 1);
  // ASSERT rather than EXPECT, because the next line dereferences the pointer.
  ASSERT_NE(CharRepository::GetPlayerChar(), nullptr);
  EXPECT_EQ(CharRepository::GetPlayerChar()->nm, "Aria");
  for (const char* path : LOADER_PATHS) EXPECT_EQ(server.requestCount("GET", path), 1) << path;
  EXPECT_TRUE(w.loggedContaining(" Starting Game"));
  EXPECT_TRUE(w.loggedContaining(" Game Started"));
}

TEST(StartUpRoad, anAccountWithoutACharacterGoesToCharacterCreationWithoutLoaders) {
  BootWorld w;
  GameServer server;
  server.addAccount("newcomer@example.com", "device-password");
  server.login("newcomer@example.com", "device-password");
  // Set before the start so that the "create" expected below has to come from this run.
  GameSession::save("create-char", "");

  GameStartService::Make(w.screen())->StartGame();
  ASSERT_TRUE(runFramesUntil([&] { return topScene(w) == "CreateChar"; })) << server.output();
  EXPECT_EQ(GameSession::getString("create-char"), "create");
  EXPECT_EQ(CharRepository::GetPlayerChar(), nullptr);
  w.frames(30);
  for (const char* path : LOADER_PATHS) EXPECT_EQ(server.requestCount("GET", path), 0) << path;
}

struct VersionRoad {
  const char* serverVersion;
  const char* dialogTitle;
};

class VersionMismatch : public ::testing::TestWithParam<VersionRoad> {};

TEST_P(VersionMismatch, stopsTheRoadWithTheUpdateDialog) {
  BootWorld w;
  GameServer server({"--app-version", GetParam().serverVersion});
  server.addAccount("hero@example.com", "device-password", testsupport::NewCharacter{"Aria", "human", "f"});
  server.login("hero@example.com", "device-password");

  GameStartService::Make(w.screen())->StartGame();
  ASSERT_TRUE(runFramesUntil([&] { return !dialogTitle(w).empty(); })) << server.output();
  EXPECT_EQ(dialogTitle(w), GetParam().dialogTitle);
  w.frames(30);
  EXPECT_EQ(server.requestCount("GET", "/chars"), 0) << "the road stops at the version check";
  EXPECT_EQ(topScene(w), "Splash");
}

// Titles in English, as the localisation file says them.
INSTANTIATE_TEST_SUITE_P(Table, VersionMismatch,
                         ::testing::Values(VersionRoad{"2020.04.01", "Update Required"},
                                           VersionRoad{"2020.02.01", "Server Updating"}),
                         [](const auto& info) {
                           // Versions are zero-padded year.month.day, so comparing them as text
                           // orders them by date: "2020.04.01" differs first at '4' against '3'
                           // and gives ServerNewer, "2020.02.01" gives ServerOlder. Names must be
                           // unique within the suite, so a second row on the same side of
                           // 2020.03.14 needs another naming rule.
                           return std::string(std::string(info.param.serverVersion) > "2020.03.14" ? "ServerNewer"
                                                                                                   : "ServerOlder");
                         });
