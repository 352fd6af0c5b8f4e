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
  auto frame = w.engine.clock().frameCount();
  bool started = false;
  check.RequestLocation([&] { started = true; });
  EXPECT_TRUE(started) << "no frame passed";
  EXPECT_EQ(w.engine.clock().frameCount(), frame);
  int lines = 0;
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
  auto* allow = w.engine.scenes().persistent().find("SystemPrompt/panel/btnAllow");
  ASSERT_NE(allow, nullptr);
  w.engine.input().pointerDown(allow->worldRect().center());
  w.engine.input().pointerUp(allow->worldRect().center());
  w.frames(70);
  EXPECT_TRUE(started);
  EXPECT_TRUE(w.engine.findGameObjectsWithTag("dialog").empty()) << "answered within the second: no dialog";
  LocationPermissionService::setCurrent(nullptr);
}
