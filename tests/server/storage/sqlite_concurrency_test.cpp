// The store used from many threads at once, as the server's workers use it.
#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <latch>
#include <thread>
#include <vector>

#include "server/storage/sqlite/SqliteTransaction.h"
#include "tests/server/storage/SqliteStoreFixture.h"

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

class SqliteConcurrencyTest : public SqliteStoreTest {
 protected:
  int32_t goldOf(int64_t account) { return store_.findCharacterOfAccount(account)->record.gold; }

  SqliteStore store_{file()};
  const int64_t account_ = store_.createAccount("ana@example.com", "hash", character("c1", "Aria"));
};

TEST_F(SqliteConcurrencyTest, changesOfOneCharacterAtOnceAreNeverLost) {
  constexpr int CHANGES = 25;
  onThreadsAtOnce([&](int) {
    for (int i = 0; i < CHANGES; ++i)
      store_.changeCharacterOfAccount(account_, [](StoredCharacter& c) { ++c.record.gold; });
  });
  EXPECT_EQ(goldOf(account_), THREADS * CHANGES);
}

// Each wrong try reads the count and writes it one higher: a lost one would keep the code alive.
TEST_F(SqliteConcurrencyTest, wrongTriesAtOnceAreEachCounted) {
  store_.replaceVerificationCode(account_, "right", 1000);
  onThreadsAtOnce([&](int) { EXPECT_FALSE(store_.useVerificationCode(account_, "wrong", 10, THREADS)); });
  EXPECT_FALSE(store_.useVerificationCode(account_, "right", 10, THREADS)) << "the last wrong try ends the code";
}

TEST_F(SqliteConcurrencyTest, oneAddressAskedForAtOnceMakesOneAccount) {
  std::vector<Account> accounts(THREADS);
  std::vector<char> created(THREADS);
  onThreadsAtOnce([&](int thread) {
    bool made = false;
    accounts[thread] = store_.findOrCreateAccount("New@example.com", made);
    created[thread] = made;
  });
  EXPECT_EQ(std::count(created.begin(), created.end(), true), 1);
  for (const auto& account : accounts) EXPECT_EQ(account.id, accounts.front().id);
}

// A reader sees the last committed character at once, while a writer of the same store is in
// the middle of its change.
TEST_F(SqliteConcurrencyTest, aReaderGoesOnWhileAWriterIsInItsTransaction) {
  std::promise<void> writing;
  std::promise<void> read;
  bool readWhileWriting = false;
  auto writer = std::async(std::launch::async, [&] {
    store_.changeCharacterOfAccount(account_, [&](StoredCharacter& c) {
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

// Another process (the add-account command) holding the write lock makes a change wait, not
// fail; reads do not wait at all.
TEST_F(SqliteConcurrencyTest, aDatabaseLockedByAnotherProcessMakesWritersWait) {
  SqliteConnection other(file());
  std::optional<std::future<void>> change;
  {
    SqliteTransaction transaction(other);
    other.execute("UPDATE characters SET record = json_set(record, '$.gold', 100);");
    change = std::async(std::launch::async, [&] {
      store_.changeCharacterOfAccount(account_, [](StoredCharacter& c) { ++c.record.gold; });
    });
    EXPECT_EQ(goldOf(account_), 0) << "a read during the other writer's transaction";
    std::this_thread::sleep_for(100ms);  // lets the change meet the lock
    transaction.commit();
  }
  change->get();
  EXPECT_EQ(goldOf(account_), 101);
}

// A statement the store keeps must not keep its read open once done, or the log could never be
// folded back into the database and would grow without end.
TEST_F(SqliteConcurrencyTest, finishedReadsLeaveTheLogFreeToFold) {
  store_.findCharacterOfAccount(account_);
  store_.findAccountCharacter(account_);
  store_.findAccountByEmail("ana@example.com");
  store_.friendsOf("c1");
  store_.negotiationsOf("c1");
  store_.findCharacterOfAccount(account_ + 1);
  SqliteConnection other(file());
  SqliteStatement checkpoint(other, "PRAGMA wal_checkpoint(TRUNCATE)");
  ASSERT_TRUE(checkpoint.step());
  EXPECT_EQ(checkpoint.integer(0), 0) << "a read still held the log";
}

}  // namespace
}  // namespace gloomward::server
