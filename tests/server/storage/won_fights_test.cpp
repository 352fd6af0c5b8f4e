// A won fight is granted once: the kill, the open fight it was and the character's change together.
#include <future>
#include <gtest/gtest.h>
#include <latch>
#include <string>
#include <vector>

#include "tests/server/storage/StoreFixture.h"

namespace gloomward::server {
namespace {

// A win is granted while its time is below expiry plus grace: 5999 still counts, 6000 does not.
constexpr int64_t EXPIRES_MS = 5000;
constexpr int64_t GRACE_MS = 1000;

// Starts each test with one character, one monster served to it and one open fight against that
// monster, which won_ matches in full. Tests then vary the claim or the moment and watch the gold,
// the open fights and the kill time.
class WonFightsTest : public StoreTest {
 protected:
  WonFightsTest() {
    Monster monster;
    monster.id = "m1";
    monster.monster = 7;
    store_->serveMonsters("c1", "1x1", {{monster, EXPIRES_MS}}, 1000);
    open({"m1", 7, 2}, 42);
  }

  void open(const FightOpening& fight, uint64_t seed) {
    store_->changeCharacterOpeningFight(
        account_, [](StoredCharacter&) {}, {fight, 1000, seed}, 3);
  }

  // Each grant adds 10 gold, so gold() tells how often a win was paid: 10 means once.
  WinGrant win(const WonFight& won) {
    return store_->changeCharacterWinningFight(account_, won, [](StoredCharacter& c) { c.record.gold += 10; });
  }

  int32_t gold() { return store_->findCharacterOfAccount(account_)->record.gold; }

  // Declared before account_, whose initializer already uses the store. Both are ready when the
  // constructor's body serves the monster.
  const std::unique_ptr<Store> store_ = database().open();
  const int64_t account_ = store_->createAccount("ana@example.com", "hash", character("c1", "Aria"));
  const WonFight won_{"m1", 7, 2, 42, 2000, GRACE_MS};
};

// Each claim misses one thing; none changes the character, the monster or the open fight.
TEST_P(WonFightsTest, aClaimMissingAnythingChangesNothing) {
  struct Case {
    const char* what;
    WonFight won;
    WinGrant expected;
  };
  // Each row is won_ with a single value changed, so the expected answer can only come from that
  // value.
  const std::vector<Case> cases = {
      {"a hash never served", {"m9", 7, 2, 42, 2000, GRACE_MS}, WinGrant::NotServed},
      {"another kind of monster", {"m1", 8, 2, 42, 2000, GRACE_MS}, WinGrant::NotServed},
      {"past the grace period", {"m1", 7, 2, 42, EXPIRES_MS + GRACE_MS, GRACE_MS}, WinGrant::Gone},
      {"another difficulty", {"m1", 7, 3, 42, 2000, GRACE_MS}, WinGrant::NoOpenFight},
      {"another seed", {"m1", 7, 2, 43, 2000, GRACE_MS}, WinGrant::NoOpenFight},
  };
  for (const auto& c : cases) EXPECT_EQ(win(c.won), c.expected) << c.what;
  EXPECT_EQ(gold(), 0);
  EXPECT_EQ(store_->pendingFightsOf("c1").size(), 1u);
  EXPECT_FALSE(store_->findServedMonster("c1", "m1")->killedMs);
}

TEST_P(WonFightsTest, aWinWithinTheGracePeriodIsGrantedOnceAndTakesItsOpenFight) {
  open({"m1", 7, 2}, 42);  // paid twice for one monster: still one kill
  EXPECT_EQ(win({"m1", 7, 2, 42, EXPIRES_MS + GRACE_MS - 1, GRACE_MS}), WinGrant::Granted);
  // A second matching fight is still open at this point, so it is the recorded kill that turns the
  // claim down.
  EXPECT_EQ(win(won_), WinGrant::AlreadyKilled);
  EXPECT_EQ(gold(), 10);
  EXPECT_EQ(store_->pendingFightsOf("c1").size(), 1u);
  // The kill keeps the time of the granted win, 5999; the later claim, made with time 2000, does
  // not overwrite it.
  EXPECT_EQ(store_->findServedMonster("c1", "m1")->killedMs, EXPIRES_MS + GRACE_MS - 1);
}

TEST_P(WonFightsTest, aChangeThatThrowsKeepsTheMonsterAliveAndTheFightOpen) {
  EXPECT_THROW(store_->changeCharacterWinningFight(account_, won_,
                                                   [](StoredCharacter&) { throw std::runtime_error("no room"); }),
               std::runtime_error);
  // This grant needs both a living monster and its open fight, so it shows that the failed change
  // used up neither.
  EXPECT_EQ(win(won_), WinGrant::Granted);
}

TEST_P(WonFightsTest, copiesOfOneWinAtOnceGrantItOnce) {
  constexpr int COPIES = 20;
  // Holds the threads until all 20 have arrived. Otherwise the first could be done before the last
  // began, and the claims would hardly overlap.
  std::latch start(COPIES);
  std::vector<std::future<WinGrant>> grants;
  for (int copy = 0; copy < COPIES; ++copy) {
    // std::launch::async is needed: a deferred task would run only inside get() and wait at the
    // latch for the others for ever.
    grants.push_back(std::async(std::launch::async, [&] {
      start.arrive_and_wait();
      return win(won_);
    }));
  }
  int granted = 0;
  for (auto& grant : grants) granted += grant.get() == WinGrant::Granted;
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(gold(), 10);
}

TEST_P(WonFightsTest, anAccountWithoutCharacterHasNothingToWin) {
  const int64_t other = store_->createAccount("new@example.com", "hash", std::nullopt);
  EXPECT_EQ(store_->changeCharacterWinningFight(other, won_, [](StoredCharacter&) {}), WinGrant::NoCharacter);
}

INSTANTIATE_TEST_SUITE_P(BothDrivers, WonFightsTest, bothDrivers(), driverOfCase);

}  // namespace
}  // namespace gloomward::server
