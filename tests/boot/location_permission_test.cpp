/*
 * Drives the location check that stands before the login, with the permission already granted or
 * still to be asked for. A request either runs its callback at once or puts up the system prompt,
 * which the tests answer by tapping its buttons in the persistent scene. The game's own dialog is
 * found by its tag and must come only after a refusal. The permission service is process-wide, so
 * each test installs its own and clears it at the end.
 */
#include <gtest/gtest.h>

#include "BootWorld.h"
#include "boot/LocationPermission.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Input.h"
#include "platform/LocationPermissionService.h"

using namespace gloomward;
using platform::LocationPermissionService;

TEST(LocationPermission, alreadyGrantedRunsTheLoginInTheSameFrameWithOneLogLine) {
  BootWorld w;
  LocationPermissionService::setCurrent(
      std::make_unique<LocationPermissionService>(LocationPermissionService::Start::Granted));
  auto& check = w.engine.scenes().topScene()->createRoot("permission").addComponent<LocationPermission>();
  // Noted before the request and compared after it; no frames are run in between, so the callback
  // has to come from inside RequestLocation itself.
  auto frame = w.engine.clock().frameCount();
  bool started = false;
  check.RequestLocation([&] { started = true; });
  EXPECT_TRUE(started) << "no frame passed";
  EXPECT_EQ(w.engine.clock().frameCount(), frame);
  int lines = 0;
  // Searching backwards from position 0 can match only at the start of the line, so this adds 1
  // for each line that begins with the marker.
  for (auto& l : w.lines) lines += l.rfind(">>> ", 0) == 0;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(w.count(">>> IsLocationEnabled: True"), 1);
  LocationPermissionService::setCurrent(nullptr);
}

TEST(LocationPermission, allowingThePromptLaterStartsTheLoginWithoutTheGamesDialog) {
  BootWorld w;
  LocationPermissionService::setCurrent(
      std::make_unique<LocationPermissionService>(LocationPermissionService::Start::Ask));
  auto& check = w.engine.scenes().topScene()->createRoot("permission").addComponent<LocationPermission>();
  bool started = false;
  check.RequestLocation([&] { started = true; });
  w.frames(10);
  // The prompt is looked up in the persistent scene and not in the top scene, where the check
  // itself lives.
  auto* allow = w.engine.scenes().persistent().find("SystemPrompt/panel/btnAllow");
  ASSERT_NE(allow, nullptr);
  w.engine.input().pointerDown(allow->worldRect().center());
  w.engine.input().pointerUp(allow->worldRect().center());
  // With the 10 frames before the tap this makes 80, so a dialog that was only slow to open would
  // have had time to appear.
  w.frames(70);
  EXPECT_TRUE(started);
  EXPECT_TRUE(w.engine.findGameObjectsWithTag("dialog").empty()) << "answered within the second: no dialog";
  LocationPermissionService::setCurrent(nullptr);
}

namespace {

// A world with the request already made and one frame run, so that a test starts with the system
// prompt showing.
struct AskingWorld : BootWorld {
  bool started = false;
  AskingWorld() {
    LocationPermissionService::setCurrent(
        std::make_unique<LocationPermissionService>(LocationPermissionService::Start::Ask));
    auto& check = engine.scenes().topScene()->createRoot("permission").addComponent<LocationPermission>();
    check.RequestLocation([this] { started = true; });
    frames();
  }
  // Clears the service before the BootWorld base and its engine are destroyed.
  ~AskingWorld() { LocationPermissionService::setCurrent(nullptr); }
  void tapPrompt(const char* button) {
    auto* object = engine.scenes().persistent().find(std::string("SystemPrompt/panel/") + button);
    // A failed assertion leaves only this helper, not the test that called it, so later checks
    // still run and may fail as well.
    ASSERT_NE(object, nullptr) << "the system prompt is not showing";
    engine.input().pointerDown(object->worldRect().center());
    engine.input().pointerUp(object->worldRect().center());
    frames();
  }
  bool dialogShown() { return !engine.findGameObjectsWithTag("dialog").empty(); }
};

}  // namespace

TEST(LocationPermission, theGamesDialogWaitsForTheSystemPromptsAnswerAndFollowsARefusal) {
  AskingWorld w;
  // 300 frames without an answer, far longer than the 30 that are enough for the dialog after a
  // refusal.
  w.frames(5 * 60);
  EXPECT_FALSE(w.dialogShown()) << "the game's dialog showed while the player was still reading the system prompt";
  w.tapPrompt("btnDeny");
  w.frames(30);
  EXPECT_TRUE(w.dialogShown()) << "a refusal shows the game's dialog";
  EXPECT_FALSE(w.started);
}

TEST(LocationPermission, theGamesDialogClosesWhenAccessIsAllowedWhileItShows) {
  AskingWorld w;
  w.tapPrompt("btnDeny");
  w.frames(90);
  ASSERT_TRUE(w.dialogShown());
  // Allowed from elsewhere (the device's settings) while the dialog waits for its button.
  LocationPermissionService::current().request();
  // One frame after the new request, so that the prompt is up again before its button is tapped.
  w.frames();
  w.tapPrompt("btnAllow");
  w.frames(30);
  EXPECT_FALSE(w.dialogShown());
  // The callback given with the first request still runs, though the first answer was a refusal
  // and the access came through another request.
  EXPECT_TRUE(w.started);
}
