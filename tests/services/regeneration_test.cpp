/*
 * Checks how energy and arena tickets refill over time, and how the energy display follows them.
 * Each loaded record has counters that write to its own fields: a count and the server time of the
 * last point, where 0 means the timer is stopped. A scheduler step gives at most one due point per
 * counter, moves the stamp on by one interval and raises that counter's event, which the display
 * listens to. The tests move deviceNow by hand, and load() must come before the first step or
 * display, since it supplies the counters.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "CharWorld.h"
#include "components/Energy.h"
#include "components/SchedulerOrchestrator.h"
#include "engine/ui/Image.h"
#include "services/CharService.h"
#include "services/Incrementable.h"

using gloomward::PlayerChar;
using gloomward::SchedulerOrchestrator;

namespace {

constexpr int64_t STOPPED = 0;

// The times are given as ages because the stamp itself depends on the fixture's clock. An age of 0
// is a running timer stamped right now, which differs from no age at all.
struct RefillCase {
  const char* name;
  int32_t ene;
  std::optional<int64_t> lastAgo;  // ms before server now; none: stopped
  int ticks;
  int32_t eneAfter;
  std::optional<int64_t> lastAgoAfter;  // none: stopped
};

void PrintTo(const RefillCase& c, std::ostream* out) { *out << c.name; }

class EnergyRefill : public CharWorld, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(EnergyRefill, givesOnePointPerDueIntervalAndTick) {
  const RefillCase& c = GetParam();
  PlayerChar character = hero();  // cap 20
  character.ene = c.ene;
  // The condition asks whether an age is present, not whether it is non-zero.
  character.lastUpdate = c.lastAgo ? serverNow() - *c.lastAgo : STOPPED;
  PlayerChar& loaded = load(character);

  for (int i = 0; i < c.ticks; ++i) SchedulerOrchestrator::UpdateEnergyAndTickets();

  EXPECT_EQ(loaded.ene, c.eneAfter);
  EXPECT_EQ(loaded.lastUpdate, c.lastAgoAfter ? serverNow() - *c.lastAgoAfter : STOPPED);
  // Energy only rises in these cases, so the gain equals the number of events.
  EXPECT_EQ(valuesUpdated, c.eneAfter - c.ene) << "one \"ValuesUpdated\" per point";
  EXPECT_EQ(ticketsUpdated, 0);
}

constexpr int64_t I = CharWorld::ENERGY_INTERVAL;

INSTANTIATE_TEST_SUITE_P(
    MovedTime, EnergyRefill,
    ::testing::Values(RefillCase{"lastPointReachesTheCapAndStops", 19, I, 1, 20, std::nullopt},
                      RefillCase{"threeIntervalsOfflineGiveThreePointsOnThreeTicks", 0, 3 * I, 3, 3, 0},
                      RefillCase{"noMoreThanTheIntervalsAllow", 0, 3 * I, 6, 3, 0},
                      RefillCase{"oneTickGivesOnePointEvenWhenMoreAreDue", 0, 3 * I, 1, 1, 2 * I},
                      RefillCase{"aMillisecondEarlyGivesNothing", 5, I - 1, 2, 5, I - 1},
                      RefillCase{"exactlyDue", 5, I, 1, 6, 0},
                      RefillCase{"aStoppedCounterStaysStopped", 5, std::nullopt, 5, 5, std::nullopt},
                      RefillCase{"aboveTheCapNothingRefills", 25, 10 * I, 3, 25, 10 * I}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharWorld, pointsMissedWhileAwayArriveAsTheClockMoves) {
  PlayerChar character = hero();
  character.ene = 18;
  character.lastUpdate = serverNow();
  PlayerChar& loaded = load(character);
  const int64_t stamp = loaded.lastUpdate;

  deviceNow += ENERGY_INTERVAL - 1;
  SchedulerOrchestrator::UpdateEnergyAndTickets();
  EXPECT_EQ(loaded.ene, 18);
  // GetSpan is the time left until the next point, in milliseconds.
  EXPECT_EQ(loaded.energyInc->GetSpan(), 1);

  deviceNow += 1;
  SchedulerOrchestrator::UpdateEnergyAndTickets();
  EXPECT_EQ(loaded.ene, 19);
  EXPECT_EQ(loaded.lastUpdate, stamp + ENERGY_INTERVAL) << "the stamp keeps its phase";

  // Five intervals are due but just one point fits below the cap of 20. The first step gives it
  // and stops the timer; the other three do nothing and the surplus time is lost.
  deviceNow += 5 * ENERGY_INTERVAL;
  for (int i = 0; i < 4; ++i) SchedulerOrchestrator::UpdateEnergyAndTickets();
  EXPECT_EQ(loaded.ene, 20);
  EXPECT_EQ(loaded.lastUpdate, STOPPED);
}

// The cap limits the refill, not the drink: 20 + 5 stays 25. Code that reads ene must therefore
// cope with values above maxEnergy.
TEST_F(CharWorld, anEnergyDrinkAtFullGoesAboveTheCapAndNothingRefills) {
  PlayerChar character = hero();
  character.ene = 20;
  PlayerChar& loaded = load(character);
  gloomward::CharService::RecoverEnergyDrink(5);
  EXPECT_EQ(loaded.ene, 25);
  EXPECT_EQ(loaded.lastUpdate, STOPPED);
  EXPECT_EQ(valuesUpdated, 2) << "the counter's own, then the drink's";
  deviceNow += 10 * ENERGY_INTERVAL;
  SchedulerOrchestrator::UpdateEnergyAndTickets();
  EXPECT_EQ(loaded.ene, 25);
}

TEST_F(CharWorld, decrementingAFullCounterStartsItsTimerNow) {
  gloomward::TimeSyncService::diff = 90'000;  // the device runs 90 s ahead of the server
  PlayerChar character = hero();
  character.ene = 20;
  PlayerChar& loaded = load(character);

  // Leaving the full state starts the timer. The stamp has to be in server time, because the
  // offset is added again when the due time is worked out; a device stamp would delay this point
  // by 90 seconds.
  loaded.energyInc->Decrement(1);
  EXPECT_EQ(loaded.ene, 19);
  EXPECT_EQ(loaded.lastUpdate, deviceNow - 90'000) << "stamped in server time";
  EXPECT_EQ(valuesUpdated, 1);

  deviceNow += ENERGY_INTERVAL - 1;
  SchedulerOrchestrator::UpdateEnergyAndTickets();
  EXPECT_EQ(loaded.ene, 19);
  deviceNow += 1;
  SchedulerOrchestrator::UpdateEnergyAndTickets();
  EXPECT_EQ(loaded.ene, 20);
  EXPECT_EQ(loaded.lastUpdate, STOPPED);
}

// Only the count changes, 10 - 3 + 1 = 8. Stamping anew would throw away the second already waited
// and let frequent spending hold back the refill.
TEST_F(CharWorld, aRunningTimerKeepsItsStampWhenTheCountChanges) {
  PlayerChar character = hero();
  character.ene = 10;
  character.lastUpdate = serverNow() - 1000;
  PlayerChar& loaded = load(character);
  loaded.energyInc->Decrement(3);
  loaded.energyInc->Increment(1);
  EXPECT_EQ(loaded.ene, 8);
  EXPECT_EQ(loaded.lastUpdate, serverNow() - 1000);
}

TEST_F(CharWorld, aDeviceAheadOfTheServerSeesThePointLaterOnItsOwnClock) {
  constexpr int64_t FIVE_MINUTES = 5 * 60'000;
  gloomward::TimeSyncService::diff = FIVE_MINUTES;
  const int64_t stamp = 1'699'990'000'000;  // server time T
  PlayerChar character = hero();
  character.ene = 3;
  character.lastUpdate = stamp;
  PlayerChar& loaded = load(character);

  // Next() answers in device time: stamp + offset + interval, here 1'699'990'000'000 + 300'000 +
  // 300'000. One millisecond before that nothing is due.
  EXPECT_EQ(loaded.energyInc->Next(), stamp + FIVE_MINUTES + ENERGY_INTERVAL);
  deviceNow = stamp + FIVE_MINUTES + ENERGY_INTERVAL - 1;
  EXPECT_FALSE(loaded.energyInc->IsTimeToIncrement());
  SchedulerOrchestrator::UpdateEnergyAndTickets();
  EXPECT_EQ(loaded.ene, 3);
  deviceNow += 1;
  EXPECT_TRUE(loaded.energyInc->IsTimeToIncrement());
  SchedulerOrchestrator::UpdateEnergyAndTickets();
  EXPECT_EQ(loaded.ene, 4);
}

// Energy is set to its cap so that it stays silent, and valuesUpdated at 0 then shows that tickets
// use a separate event. Two intervals give two points over the first two steps; the third finds
// the counter full and stopped.
TEST_F(CharWorld, ticketsRefillToTenOnTheirOwnIntervalAndEvent) {
  PlayerChar character = hero();
  character.arenaTickets = 8;
  character.lastArenaTicket = serverNow() - 2 * TICKET_INTERVAL;
  character.ene = 20;
  PlayerChar& loaded = load(character);
  EXPECT_EQ(loaded.ticketInc->GetMax(), 10);
  EXPECT_EQ(loaded.ticketInc->GetInterval(), TICKET_INTERVAL);

  for (int i = 0; i < 3; ++i) SchedulerOrchestrator::UpdateEnergyAndTickets();
  EXPECT_EQ(loaded.arenaTickets, 10);
  EXPECT_EQ(loaded.lastArenaTicket, STOPPED);
  EXPECT_EQ(ticketsUpdated, 2);
  EXPECT_EQ(valuesUpdated, 0);
}

// The counter keeps the cap of 12 it was given at load, so one point fills it although the record
// now says 30. A new cap takes effect only with counters built from it.
TEST_F(CharWorld, theEnergyCapIsTheRecordsAtLoad) {
  PlayerChar character = hero();
  character.maxEnergy = 12;
  character.ene = 11;
  character.lastUpdate = serverNow() - ENERGY_INTERVAL;
  PlayerChar& loaded = load(character);
  loaded.maxEnergy = 30;  // a later change does not move the counter's cap
  SchedulerOrchestrator::UpdateEnergyAndTickets();
  EXPECT_TRUE(loaded.energyInc->IsFull());
  EXPECT_EQ(loaded.lastUpdate, STOPPED);
}

// frames() runs at about 60 to the second and leaves deviceNow alone, so five points are due from
// the start and only the scheduler's pace limits them. The first 70 frames must pass without a
// character and without an error.
TEST_F(CharWorld, theSchedulerStepsAboutOnceASecondAndDoesNothingWithoutACharacter) {
  engine::GameObject& scheduler = engine.scenes().topScene()->createRoot("scheduler");
  scheduler.addComponent<SchedulerOrchestrator>();
  frames(70);  // no character: nothing to step

  PlayerChar character = hero();
  character.ene = 0;
  character.lastUpdate = serverNow() - 5 * ENERGY_INTERVAL;
  PlayerChar& loaded = load(character);
  frames(30);
  EXPECT_EQ(loaded.ene, 0) << "half a second";
  frames(60 * 3 + 10);
  EXPECT_EQ(loaded.ene, 3) << "one point per second of frames";

  // A single-mode load replaces the open scenes, so the scheduler has to outlive the one it was
  // created in.
  engine.scenes().load("Splash", engine::LoadMode::Single);
  frames(62);
  EXPECT_EQ(loaded.ene, 4) << "the scheduler survives a scene change";
}

class EnergyDisplay : public CharWorld {
 protected:
  gloomward::Energy* display = nullptr;

  // The parts are wired up before the first frame, when the display starts using them. Tests call
  // this after load(), as the display reads the loaded character.
  void open() {
    engine::GameObject& root = engine.scenes().topScene()->findRoot("Canvas")->addChild("energy");
    display = &root.addComponent<gloomward::Energy>();
    display->bar = &root.addChild("bar").addComponent<engine::Image>();
    display->lblenergy = &root.addChild("lblenergy").addComponent<engine::Label>();
    display->lblnext = &root.addChild("lblnext").addComponent<engine::Label>();
    frames();
  }
};

// The interval is five minutes, so a stamp one minute old leaves "04m 00s". After another 1.5 s
// there are 238.5 s left, shown as "03m 58s" with the fraction dropped. The countdown refreshes
// once a second of frames, whereas a changed count shows without any frame in between.
TEST_F(EnergyDisplay, showsCountCapAndTheTimeToTheNextPoint) {
  PlayerChar character = hero();
  character.ene = 3;
  character.lastUpdate = serverNow() - 60'000;  // next point in four minutes
  PlayerChar& loaded = load(character);
  open();
  EXPECT_FLOAT_EQ(display->bar->fillAmount, 3.0f / 20.0f);
  EXPECT_EQ(display->lblenergy->text, "3/20");
  EXPECT_TRUE(display->lblnext->gameObject().activeSelf());
  EXPECT_EQ(display->lblnext->text, "04m 00s");

  deviceNow += 1500;
  frames(61);  // its own second
  EXPECT_EQ(display->lblnext->text, "03m 58s");

  loaded.energyInc->Decrement(1);  // "ValuesUpdated" refreshes at once
  EXPECT_EQ(display->lblenergy->text, "2/20");
}

TEST_F(EnergyDisplay, hidesTheTimerWhenFull) {
  PlayerChar character = hero();
  character.ene = 20;
  load(character);
  open();
  EXPECT_EQ(display->lblenergy->text, "20/20");
  EXPECT_FLOAT_EQ(display->bar->fillAmount, 1.0f);
  EXPECT_FALSE(display->lblnext->gameObject().activeSelf());
}

// The label reference is taken beforehand because display points to a destroyed object after the
// next frame. A display still subscribed would then write to dead labels when the event is raised.
TEST_F(EnergyDisplay, stopsListeningWhenDestroyed) {
  PlayerChar character = hero();
  character.ene = 5;
  PlayerChar& loaded = load(character);
  open();
  engine::Ref<engine::Label> label = display->lblenergy;
  display->gameObject().destroy();
  frames();
  loaded.energyInc->Decrement(1);
  EXPECT_FALSE(label) << "gone with its display";
  EXPECT_EQ(valuesUpdated, 1) << "other listeners still hear it";
}

}  // namespace

namespace {

// With a cap of 0 the share 4 / 0 would not be a usable fill amount, so the bar has to fall back
// to 0 while the text still shows both numbers.
TEST_F(EnergyDisplay, aRecordWithoutCapShowsAnEmptyBar) {
  PlayerChar character = hero();
  character.maxEnergy = 0;
  character.ene = 4;
  load(character);
  open();
  EXPECT_EQ(display->bar->fillAmount, 0.0f);
  EXPECT_EQ(display->lblenergy->text, "4/0");
}

// Loading a second record must not leave its counter tied to the first one's fields: 9 - 2 gives
// 7, read the same through the record and through Count().
TEST_F(CharWorld, eachStoredRecordGetsCountersBoundToItsOwnFields) {
  PlayerChar first = hero();
  first.ene = 5;
  load(first);
  PlayerChar second = hero();
  second.id = "c-2";
  second.ene = 9;
  PlayerChar& loaded = load(second);
  loaded.energyInc->Decrement(2);
  EXPECT_EQ(loaded.ene, 7);
  EXPECT_EQ(loaded.energyInc->Count(), 7);
  EXPECT_EQ(loaded.GetMapRange(), PlayerChar::DEFAULT_MAP_RANGE);
}

}  // namespace
