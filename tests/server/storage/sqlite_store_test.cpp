// What only the SQLite store has to show: its transactions and its write-ahead log.
#include <gtest/gtest.h>

#include "server/storage/sqlite/SqliteConnection.h"
#include "server/storage/sqlite/SqliteStatement.h"
#include "server/storage/sqlite/SqliteStore.h"
#include "server/storage/sqlite/SqliteTransaction.h"
#include "tests/server/support/TempFolder.h"

namespace gloomward::server {
namespace {

class SqliteStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return folder_.path() / "store.sqlite"; }

  static int64_t countRows(SqliteConnection& connection, const char* sql) {
    SqliteStatement query(connection, sql);
    query.step();
    return query.integer(0);
  }

 private:
  test::TempFolder folder_;
};

TEST_F(SqliteStoreTest, aTransactionThatIsNotCommittedRollsBack) {
  SqliteConnection connection(file());
  connection.execute("CREATE TABLE t (x INTEGER);");
  {
    SqliteTransaction transaction(connection);
    SqliteStatement(connection, "INSERT INTO t VALUES (?1)").bind(1, int64_t{1}).run();
  }
  EXPECT_EQ(countRows(connection, "SELECT COUNT(*) FROM t"), 0);
  {
    SqliteTransaction transaction(connection);
    SqliteStatement(connection, "INSERT INTO t VALUES (?1)").bind(1, int64_t{2}).run();
    transaction.commit();
  }
  EXPECT_EQ(countRows(connection, "SELECT COUNT(*) FROM t"), 1);
}

// A statement the store keeps must not keep its read open once done, or the log could never be
// folded back into the database and would grow without end.
TEST_F(SqliteStoreTest, finishedReadsLeaveTheLogFreeToFold) {
  SqliteStore store(file());
  StoredCharacter aria;
  aria.record.id = "c1";
  aria.record.nm = "Aria";
  const int64_t account = store.createAccount("ana@example.com", "hash", aria);
  store.findCharacterOfAccount(account);
  store.findAccountCharacter(account);
  store.findAccountByEmail("ana@example.com");
  store.friendsOf("c1");
  store.negotiationsOf("c1");
  store.findCharacterOfAccount(account + 1);
  SqliteConnection other(file());
  SqliteStatement checkpoint(other, "PRAGMA wal_checkpoint(TRUNCATE)");
  ASSERT_TRUE(checkpoint.step());
  EXPECT_EQ(checkpoint.integer(0), 0) << "a read still held the log";
}

}  // namespace
}  // namespace gloomward::server
