/*
 * Checks how server time is converted to device time, what a malformed time answer leads to, and
 * how a long pause of the device is noticed. The conversion rests on one static offset,
 * TimeSyncService::diff, which the tests set themselves because it outlives each world. The pause
 * tests move the world's device clock by hand and then run frames, so that the watch gets a tick
 * at which to compare times. Both failures end in a dialog whose button loads the splash scene
 * again.
 */
#include <cstdlib>
#include <gtest/gtest.h>

#include "BootWorld.h"
#include "GameServer.h"
#include "StubServer.h"
#include "TestCertificate.h"
#include "boot/TimeOffline.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Input.h"
#include "services/TimeSyncService.h"

using namespace gloomward;

TEST(TimeSync, convertsBetweenServerAndDeviceClocks) {
  BootWorld w;
  // The offset is what must be added to server time to get device time, so Fix adds it and Defix
  // subtracts it.
  TimeSyncService::diff = 1'000'000;  // the server runs 1,000,000 ms behind the device
  EXPECT_EQ(TimeSyncService::Fix(5'000), 1'005'000);
  EXPECT_EQ(TimeSyncService::Defix(1'005'000), 5'000);
  // A server moment is turned into device time and measured from now: the million taken off here
  // is added back, which leaves 60,000 ms to go.
  EXPECT_EQ(TimeSyncService::GetSpan(w.deviceNow - 1'000'000 + 60'000), 60'000);
  EXPECT_EQ(TimeSyncService::UnixDateTime(), w.deviceNow);
  TimeSyncService::diff = 0;
}

class TimeSyncAnswer : public ::testing::TestWithParam<const char*> {};

TEST_P(TimeSyncAnswer, thatIsNotWholeMillisecondsEndsOnTheConnectionDialogBackToTheSplash) {
  BootWorld w;
  const std::string body = GetParam();
  // The status is 200, so the body alone can make the answer fail.
  nettest::StubServer stub([&](const nettest::ReceivedRequest&) { return nettest::StubServer::response(200, body); });
  setenv("GLOOMWARD_SERVER_URL", stub.url().c_str(), 1);
  setenv("GLOOMWARD_PINNED_KEY", nettest::TestCertificate::shared().pinnedKey.c_str(), 1);
  TimeSyncService::diff = 0;
  bool reported = false;
  TimeSyncService::SyncTime([&] { reported = true; });

  // Asserted rather than expected, because the first dialog is taken from the list below without a
  // check.
  ASSERT_TRUE(testsupport::runFramesUntil([&] { return !w.engine.findGameObjectsWithTag("dialog").empty(); }));
  EXPECT_FALSE(reported) << "the loader does not report a time it could not read";
  EXPECT_EQ(TimeSyncService::diff, 0);
  EXPECT_TRUE(w.loggedContaining("is not a whole number of milliseconds"));
  engine::GameObject* dialog = w.engine.findGameObjectsWithTag("dialog")[0];
  EXPECT_EQ(dialog->find("dialog/title")->getComponent<engine::Label>()->text,
            MultilanguageRepository::GetValue("connection_error"));

  // Counted before the tap, so that only the load caused by the button makes the difference.
  const int splashes = w.count("Scene loaded: Splash (single)");
  engine::GameObject* button = dialog->find("dialog/btnGreen");
  w.engine.input().pointerDown(button->worldRect().center());
  w.engine.input().pointerUp(button->worldRect().center());
  w.frames(2);
  EXPECT_EQ(w.count("Scene loaded: Splash (single)"), splashes + 1);
}

// A parser that stops at the first odd character would accept "1700000000000.5" and "17000x"; the
// whole body has to be a number.
INSTANTIATE_TEST_SUITE_P(Table, TimeSyncAnswer,
                         ::testing::Values("soon", "", "1700000000000.5", "17000x", "{\"time\":1}"));

namespace {

// Looks at the title of each open dialog and steps over those without a title or label, so other
// dialogs do not disturb the answer.
bool reconnectingShown(BootWorld& w) {
  for (auto* dialog : w.engine.findGameObjectsWithTag("dialog"))
    if (auto* title = dialog->find("dialog/title"))
      if (auto* label = title->getComponent<engine::Label>(); label && label->text == "Reconnecting") return true;
  return false;
}

// Makes a watch in the persistent objects, as the first screen after launch does.
TimeOffline& makeWatch(BootWorld& w) {
  // The frames let the new component start and register itself; Instance() must be set by then,
  // since it is dereferenced.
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
  // Exactly 120,000 ms already counts as lost, while the 119,000 ms of the test above do not: the
  // limit is inclusive.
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
  // The count runs over the whole life of the world, so one of the two loads came before the tap.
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
  // Both places are searched because a watch is created as a root of the top scene while the
  // surviving one lives among the persistent objects.
  for (auto& root : w.engine.scenes().persistent().roots()) watches += root->getComponent<TimeOffline>() != nullptr;
  for (auto& root : w.engine.scenes().topScene()->roots()) watches += root->getComponent<TimeOffline>() != nullptr;
  EXPECT_EQ(watches, 1);
}
