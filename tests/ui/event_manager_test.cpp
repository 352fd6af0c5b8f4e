/*
 * Exercises the process-wide event bus through its static calls: a listener is registered under an
 * event name, either as an owner with a member function or as an owner with a string key and a
 * callable, and is then reached by a trigger. Small counting structs act as owners, so a test can
 * read off how often a callback ran. Payloads travel through GameSession, where both the listeners
 * and the test read them. Registrations outlive a test body while their owners are locals of it,
 * so the fixture clears the event names afterwards.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "../engine/TestScene.h"
#include "engine/core/GameObject.h"
#include "ui/EventManager.h"
#include "ui/GameSession.h"

using gloomward::EventManager;
using gloomward::GameSession;

namespace {

// Two methods with separate counters let a test tell which method of one owner was called.
struct Counter {
  int calls = 0;
  int other = 0;
  void Hit() { ++calls; }
  void Other() { ++other; }
};

struct Base {
  virtual ~Base() = default;
  int calls = 0;
  void Hit() { ++calls; }
};
// The virtual destructor and the int give this base a size of its own, which pushes Base to a
// non-zero offset inside Derived.
struct Mixin {
  virtual ~Mixin() = default;
  int padding = 0;
};
// Base is not the first base, so a Derived* and its Base* differ as addresses.
struct Derived : Mixin, Base {};

struct ListenerComponent : engine::Component {
  int calls = 0;
  void Hit() { ++calls; }
};

// The bus is process-wide: each test empties the events it used.
class EventBus : public ::testing::Test {
 protected:
  void TearDown() override {
    // The locals that served as owners are already gone when this runs. A test that uses another
    // event name has to add it here, or its listeners stay registered for the next test.
    for (const char* name : {"ValuesUpdated", "TAB_CLICKED", "ITEM_CONSUMED", "skill-click"})
      EventManager::StopListeningAll(name);
  }
};

}  // namespace

TEST_F(EventBus, namesMatchWithoutRegardToCase) {
  Counter counter;
  // Registered in lower case, the listener is reached through the constant and through capitals,
  // which makes 2 calls. The stop uses yet another spelling and must find the same entry, so the
  // count stays at 2.
  EventManager::StartListening("valuesupdated", &counter, &Counter::Hit);
  EventManager::TriggerEvent(EventManager::VALUES_UPDATED);
  EventManager::TriggerEvent("VALUESUPDATED");
  EXPECT_EQ(counter.calls, 2);

  EventManager::StopListening("ValuesUPDATED", &counter, &Counter::Hit);
  EventManager::TriggerEvent("ValuesUpdated");
  EXPECT_EQ(counter.calls, 2);
}

TEST_F(EventBus, aCallbackAddedTwiceRunsTwiceAndOneStopRemovesBoth) {
  Counter counter;
  // Duplicates are not merged: one trigger runs both entries and gives 2. If the single stop
  // removed just one of them, the second trigger would bring the count to 3.
  EventManager::StartListening("ValuesUpdated", &counter, &Counter::Hit);
  EventManager::StartListening("ValuesUpdated", &counter, &Counter::Hit);
  EventManager::TriggerEvent("ValuesUpdated");
  EXPECT_EQ(counter.calls, 2);

  EventManager::StopListening("ValuesUpdated", &counter, &Counter::Hit);
  EventManager::TriggerEvent("ValuesUpdated");
  EXPECT_EQ(counter.calls, 2);
}

TEST_F(EventBus, stopRemovesOnlyTheSameOwnerWithTheSameMethodOrKey) {
  Counter first, second;
  Derived derived;
  int keyedA = 0, keyedB = 0;
  EventManager::StartListening("ValuesUpdated", &first, &Counter::Hit);
  EventManager::StartListening("ValuesUpdated", &first, &Counter::Other);
  EventManager::StartListening("ValuesUpdated", &second, &Counter::Hit);
  EventManager::StartListening("ValuesUpdated", &derived, &Base::Hit);
  EventManager::StartListening("ValuesUpdated", &first, "a", [&] { ++keyedA; });
  EventManager::StartListening("ValuesUpdated", &first, "b", [&] { ++keyedB; });

  // Of the six listeners, three are removed by the four stops. What remains is Other on first, Hit
  // on second and the callable with key "b", each of which runs once.
  EventManager::StopListening("ValuesUpdated", &first, &Counter::Hit);
  // The listener was added through a Derived* and is stopped through a Base* with a different
  // address, yet both have to name the same owner. Otherwise derived.calls would be 1.
  EventManager::StopListening("ValuesUpdated", static_cast<Base*>(&derived), &Base::Hit);
  EventManager::StopListening("ValuesUpdated", &second, "a");  // another owner's key
  EventManager::StopListening("ValuesUpdated", &first, "a");
  EventManager::TriggerEvent("ValuesUpdated");

  EXPECT_EQ(first.calls, 0);
  EXPECT_EQ(first.other, 1);
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(derived.calls, 0) << "the object named by its base is the same listener";
  EXPECT_EQ(keyedA, 0);
  EXPECT_EQ(keyedB, 1);
}

TEST_F(EventBus, changesDuringADispatchCountFromTheNextOne) {
  Counter late, removed;
  int selfStopping = 0;
  Counter owner;
  // The callback changes the list during a dispatch: it removes itself and another listener and
  // adds a third. A dispatch works with the listeners present at its start, so selfStopping,
  // removed and late count 1, 1, 0 after the first trigger and 1, 1, 1 after the second.
  EventManager::StartListening("ValuesUpdated", &owner, "self", [&] {
    ++selfStopping;
    EventManager::StopListening("ValuesUpdated", &owner, "self");
    EventManager::StopListening("ValuesUpdated", &removed, &Counter::Hit);
    EventManager::StartListening("ValuesUpdated", &late, &Counter::Hit);
  });
  EventManager::StartListening("ValuesUpdated", &removed, &Counter::Hit);

  EventManager::TriggerEvent("ValuesUpdated");
  EXPECT_EQ(selfStopping, 1);
  EXPECT_EQ(removed.calls, 1) << "it was in the list when the dispatch began";
  EXPECT_EQ(late.calls, 0) << "it joined after the dispatch began";

  EventManager::TriggerEvent("ValuesUpdated");
  EXPECT_EQ(selfStopping, 1);
  EXPECT_EQ(removed.calls, 1);
  EXPECT_EQ(late.calls, 1);
}

TEST_F(EventBus, payloadsStayInTheSessionAfterTheDispatch) {
  // The start value differs from the 2 that is sent, so a callback that did not run, or found no
  // int in the session, shows up in the comparison.
  int seenIndex = -1;
  std::string seenSlot;
  Counter owner;
  EventManager::StartListening(EventManager::TAB_CLICKED, &owner, "tabs", [&] {
    if (auto* index = GameSession::getObjectAs<int>(GameSession::TAB_CLICKED_INDEX)) seenIndex = *index;
  });
  EventManager::StartListening(EventManager::ITEM_CONSUMED, &owner, "cells",
                               [&] { seenSlot = GameSession::getString(GameSession::ITEM_CONSUMED_SLOT); });

  // The first string names the event and the second the session key. The value is stored before
  // the listeners run, since they take no arguments and fetch it from the session themselves.
  EventManager::TriggerEventObj("TAB_CLICKED", "TAB_CLICKED_INDEX", 2);
  EventManager::TriggerEvent("ITEM_CONSUMED", "ITEM_CONSUMED_SLOT", "b-7");

  EXPECT_EQ(seenIndex, 2);
  ASSERT_NE(GameSession::getObjectAs<int>("TAB_CLICKED_INDEX"), nullptr);
  EXPECT_EQ(*GameSession::getObjectAs<int>("TAB_CLICKED_INDEX"), 2);
  EXPECT_EQ(seenSlot, "b-7");
  EXPECT_EQ(GameSession::getString("ITEM_CONSUMED_SLOT"), "b-7");
}

TEST_F(EventBus, eventsWithoutListenersAndUnknownStopsDoNothing) {
  Counter counter;
  EventManager::StopListening("skill-click", &counter, &Counter::Hit);
  EventManager::StopListeningAll("skill-click");
  EventManager::TriggerEvent("skill-click");
  EventManager::TriggerEvent("no-such-event");
  EXPECT_EQ(counter.calls, 0);
}

TEST_F(EventBus, aListenerWhoseObjectWasDestroyedIsDroppedNotCalled) {
  TestEngine t;
  t.open("A", [](engine::Scene& s) { s.createRoot("view").addComponent<ListenerComponent>(); });
  // This raw pointer is valid only until the destroyed object is deleted in the frames below.
  // After that the test may look at the log lines but not at component->calls.
  auto* component = t.engine.scenes().topScene()->findRoot("view")->getComponent<ListenerComponent>();
  EventManager::StartListening("ValuesUpdated", component, &ListenerComponent::Hit);
  EventManager::TriggerEvent("ValuesUpdated");
  EXPECT_EQ(component->calls, 1);

  component->gameObject().destroy();
  t.frames();
  // Being a lambda, it counts the captured log lines afresh at each call. A stale entry that
  // stayed registered would raise the second count to 2.
  auto warnings = [&] {
    return std::count_if(t.lines.begin(), t.lines.end(),
                         [](auto& l) { return l.find("destroyed without StopListening") != std::string::npos; });
  };
  EventManager::TriggerEvent("ValuesUpdated");  // would call into a deleted component
  EXPECT_EQ(warnings(), 1);
  EventManager::TriggerEvent("ValuesUpdated");
  EXPECT_EQ(warnings(), 1) << "dropped for good after the first dispatch";
}
