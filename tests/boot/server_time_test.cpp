#include <gtest/gtest.h>

#include "BootWorld.h"
#include "boot/TimeOffline.h"
#include "services/TimeSyncService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Input.h"

using namespace gloomward;

TEST(TimeSync, convertsBetweenServerAndDeviceClocks) {
  BootWorld w;
  TimeSyncService::diff = 1'000'000;  // the server runs 1,000,000 ms behind the device
  EXPECT_EQ(TimeSyncService::Fix(5'000), 1'005'000);
  EXPECT_EQ(TimeSyncService::Defix(1'005'000), 5'000);
  EXPECT_EQ(TimeSyncService::GetSpan(w.deviceNow - 1'000'000 + 60'000), 60'000);
  EXPECT_EQ(TimeSyncService::UnixDateTime(), w.deviceNow);
  TimeSyncService::diff = 0;
}

namespace {

bool reconnectingShown(BootWorld& w) {
  for (auto* dialog : w.engine.findGameObjectsWithTag("dialog"))
    if (auto* title = dialog->find("dialog/title"))
      if (auto* label = title->getComponent<engine::Label>(); label && label->text == "Reconnecting") return true;
  return false;
}

// Makes a watch in the persistent objects, as the first screen after launch does.
TimeOffline& makeWatch(BootWorld& w) {
  w.engine.scenes().topScene()->createRoot("TimeOffline").addComponent<TimeOffline>();
  w.frames(2);
  return *TimeOffline::Instance();
}

}  // namespace

TEST(TimeOffline, aPauseOfUnderTwoMinutesResumesSilently) {
  BootWorld w;
  makeWatch(w);
  w.deviceNow += 119'000;
  w.frames(70);  // more than one tick
  EXPECT_FALSE(reconnectingShown(w));
}

TEST(TimeOffline, aPauseOfTwoMinutesShowsConnectionLostOnceAndOkayGoesToTheSplash) {
  BootWorld w;
  makeWatch(w);
  w.deviceNow += 120'000;
  w.frames(70);
  ASSERT_TRUE(reconnectingShown(w));
  EXPECT_EQ(w.engine.findGameObjectsWithTag("dialog").size(), 1u) << "shown once, not at every tick";
  auto* message = w.engine.findGameObjectsWithTag("dialog")[0]->find("dialog/message")->getComponent<engine::Label>();
  EXPECT_EQ(message->text, "Connection Lost.");

  engine::GameObject* okay = w.engine.findGameObjectsWithTag("dialog")[0]->find("dialog/btnGreen");
  w.engine.input().pointerDown(okay->worldRect().center());
  w.engine.input().pointerUp(okay->worldRect().center());
  w.frames(2);
  EXPECT_EQ(w.count("Scene loaded: Splash (single)"), 2) << "back to the splash scene";
  EXPECT_NE(TimeOffline::Instance(), nullptr) << "the watch survives the scene change";
}

TEST(TimeOffline, aSecondWatchDestroysItselfAndDoesNotTick) {
  BootWorld w;
  TimeOffline& first = makeWatch(w);
  w.engine.scenes().topScene()->createRoot("TimeOffline").addComponent<TimeOffline>();
  w.frames(2);
  EXPECT_EQ(TimeOffline::Instance(), &first);
  int watches = 0;
  for (auto& root : w.engine.scenes().persistent().roots()) watches += root->getComponent<TimeOffline>() != nullptr;
  for (auto& root : w.engine.scenes().topScene()->roots()) watches += root->getComponent<TimeOffline>() != nullptr;
  EXPECT_EQ(watches, 1);
}
