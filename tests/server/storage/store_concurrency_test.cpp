// The store used from many threads at once, as the server's workers use it, and from two
// stores on one database, as two server processes use it.
#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "tests/server/storage/StoreFixture.h"

namespace gloomward::server {
namespace {

using namespace std::chrono_literals;

constexpr int THREADS = 8;

// Runs `work(thread)` on THREADS threads that start together; rethrows the first failure.
void onThreadsAtOnce(const std::function<void(int)>& work) {
  std::latch start(THREADS);
  std::vector<std::future<void>> done;
  for (int thread = 0; thread < THREADS; ++thread) {
    done.push_back(std::async(std::launch::async, [&, thread] {
      start.arrive_and_wait();
      work(thread);
    }));
  }
  for (auto& each : done) each.get();
}

// Server processes starting at once on one fresh database each find it unmigrated; every one
// must start, and each migration run once (a second run of one fails on what the first made).
TEST_P(StoreTest, storesOpenedAtOnceOnAFreshDatabaseAllStartMigrated) {
  std::vector<std::unique_ptr<Store>> stores(THREADS);
  onThreadsAtOnce([&](int thread) { stores[thread] = database().open(); });
  EXPECT_EQ(database().schemaVersion(), database().migrations().back().version);
  EXPECT_EQ(database().number("SELECT COUNT(*) FROM schema_version"),
            static_cast<int64_t>(database().migrations().size()));
}

class StoreConcurrencyTest : public StoreTest {
 protected:
  int32_t goldOf(int64_t account) { return store_->findCharacterOfAccount(account)->record.gold; }
  // Even threads use the first store, odd ones a second store on the same database.
  Store& storeOf(int thread) { return thread % 2 == 0 ? *store_ : *second_; }

  const std::unique_ptr<Store> store_ = database().open();
  const std::unique_ptr<Store> second_ = database().open();
  const int64_t account_ = store_->createAccount("ana@example.com", "hash", character("c1", "Aria"));
};

TEST_P(StoreConcurrencyTest, changesOfOneCharacterAtOnceAreNeverLost) {
  constexpr int CHANGES = 25;
  onThreadsAtOnce([&](int thread) {
    for (int i = 0; i < CHANGES; ++i)
      storeOf(thread).changeCharacterOfAccount(account_, [](StoredCharacter& c) { ++c.record.gold; });
  });
  EXPECT_EQ(goldOf(account_), THREADS * CHANGES);
}

// Each wrong try reads the count and writes it one higher: a lost one would keep the code alive.
TEST_P(StoreConcurrencyTest, wrongTriesAtOnceAreEachCounted) {
  store_->replaceVerificationCode(account_, "right", 1000);
  onThreadsAtOnce(
      [&](int thread) { EXPECT_FALSE(storeOf(thread).useVerificationCode(account_, "wrong", 10, THREADS)); });
  EXPECT_FALSE(store_->useVerificationCode(account_, "right", 10, THREADS)) << "the last wrong try ends the code";
}

TEST_P(StoreConcurrencyTest, aCodeTriedAtOnceWorksOnce) {
  store_->replaceVerificationCode(account_, "right", 1000);
  std::vector<char> accepted(THREADS);
  onThreadsAtOnce(
      [&](int thread) { accepted[thread] = storeOf(thread).useVerificationCode(account_, "right", 10, 5); });
  EXPECT_EQ(std::count(accepted.begin(), accepted.end(), true), 1);
}

TEST_P(StoreConcurrencyTest, oneAddressAskedForAtOnceMakesOneAccount) {
  std::vector<Account> accounts(THREADS);
  std::vector<char> created(THREADS);
  onThreadsAtOnce([&](int thread) {
    bool made = false;
    accounts[thread] = storeOf(thread).findOrCreateAccount("New@example.com", made);
    created[thread] = made;
  });
  EXPECT_EQ(std::count(created.begin(), created.end(), true), 1);
  for (const auto& account : accounts) EXPECT_EQ(account.id, accounts.front().id);
}

// Of characters made at once for one account one is made; of one name asked for by many
// accounts at once, one gets it.
TEST_P(StoreConcurrencyTest, characterCreationsAtOnceMakeOneEach) {
  const int64_t newcomer = store_->createAccount("new@example.com", "hash", std::nullopt);
  std::vector<CharacterCreation> forOneAccount(THREADS);
  onThreadsAtOnce([&](int thread) {
    forOneAccount[thread] = storeOf(thread).createCharacter(
        newcomer, character("n" + std::to_string(thread), "Name" + std::to_string(thread)));
  });
  EXPECT_EQ(std::count(forOneAccount.begin(), forOneAccount.end(), CharacterCreation::Created), 1);
  EXPECT_EQ(std::count(forOneAccount.begin(), forOneAccount.end(), CharacterCreation::AccountHasOne), THREADS - 1);

  std::vector<int64_t> accounts;
  for (int thread = 0; thread < THREADS; ++thread)
    accounts.push_back(store_->createAccount("p" + std::to_string(thread) + "@example.com", "hash", std::nullopt));
  std::vector<CharacterCreation> forOneName(THREADS);
  onThreadsAtOnce([&](int thread) {
    forOneName[thread] = storeOf(thread).createCharacter(
        accounts[thread], character("m" + std::to_string(thread), thread % 2 ? "Zed" : "ZED"));
  });
  EXPECT_EQ(std::count(forOneName.begin(), forOneName.end(), CharacterCreation::Created), 1);
  EXPECT_EQ(std::count(forOneName.begin(), forOneName.end(), CharacterCreation::NameTaken), THREADS - 1);
}

TEST_P(StoreConcurrencyTest, oneWarHornSummonsOnceHoweverManyAsk) {
  store_->changeCharacterOfAccount(account_, [](StoredCharacter& c) { c.warHorns = 1; });
  std::vector<char> summoned(THREADS);
  onThreadsAtOnce([&](int thread) {
    Monster horn;
    horn.id = "horn" + std::to_string(thread);
    summoned[thread] = storeOf(thread).summonWarHornMonsters(account_, "1x1", {{horn, 9000}});
  });
  EXPECT_EQ(std::count(summoned.begin(), summoned.end(), true), 1);
  EXPECT_EQ(store_->serveMonsters("c1", "1x1", {}, 1000).size(), 1u);
}

TEST_P(StoreConcurrencyTest, requestsAtOnceNeverPassALimitTogether) {
  constexpr int LIMIT = 3;
  std::vector<char> counted(THREADS);
  onThreadsAtOnce([&](int thread) {
    counted[thread] = !storeOf(thread).countRequest({{"code", "ana@example.com", LIMIT, 60'000}}, 1000);
  });
  EXPECT_EQ(std::count(counted.begin(), counted.end(), true), LIMIT);
}

// A reader sees the last committed character at once, while a writer of the same store is in
// the middle of its change.
TEST_P(StoreConcurrencyTest, aReaderGoesOnWhileAWriterIsInItsTransaction) {
  std::promise<void> writing;
  std::promise<void> read;
  bool readWhileWriting = false;
  auto writer = std::async(std::launch::async, [&] {
    store_->changeCharacterOfAccount(account_, [&](StoredCharacter& c) {
      writing.set_value();
      readWhileWriting = read.get_future().wait_for(10s) == std::future_status::ready;
      c.record.gold = 7;
    });
  });
  writing.get_future().wait();
  const int32_t seen = goldOf(account_);
  read.set_value();
  writer.get();
  EXPECT_TRUE(readWhileWriting) << "the read waited for the writer";
  EXPECT_EQ(seen, 0);
  EXPECT_EQ(goldOf(account_), 7);
}

// Another process holding the character (the add-account command, another server) makes a
// change wait, not fail, and then build on what it wrote; reads do not wait at all.
TEST_P(StoreConcurrencyTest, aCharacterAnotherProcessWritesMakesAChangeWait) {
  std::optional<std::future<void>> change;
  {
    const auto other = database().beginOther();
    other->execute("UPDATE characters SET war_horns = 100");
    change = std::async(std::launch::async,
                        [&] { store_->changeCharacterOfAccount(account_, [](StoredCharacter& c) { ++c.warHorns; }); });
    EXPECT_EQ(store_->findCharacterOfAccount(account_)->warHorns, 0) << "a read during the other writer's transaction";
    std::this_thread::sleep_for(100ms);  // lets the change meet the lock
    other->commit();
  }
  change->get();
  EXPECT_EQ(store_->findCharacterOfAccount(account_)->warHorns, 101);
}

INSTANTIATE_TEST_SUITE_P(BothDrivers, StoreConcurrencyTest, bothDrivers(), driverOfCase);

}  // namespace
}  // namespace gloomward::server
