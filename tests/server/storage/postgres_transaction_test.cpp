// What only the PostgreSQL store has to show: its transactions, sessions lost and passwords kept
// out of what it says.
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "server/storage/DatabaseUrl.h"
#include "server/storage/postgres/PostgresConnection.h"
#include "server/storage/postgres/PostgresTransaction.h"
#include "tests/server/support/TestPostgres.h"

namespace gloomward::server {
namespace {

class PostgresTransactionTest : public ::testing::Test {
 protected:
  int64_t rows() { return connection_.run("SELECT COUNT(*) FROM t").integer(0, 0); }

  const std::string url_ = test::TestPostgres::shared().newDatabase();
  PostgresConnection connection_{url_};
};

TEST_F(PostgresTransactionTest, aThrowRollsBackAndACommitKeeps) {
  connection_.execute("CREATE TABLE t (x INTEGER)");
  EXPECT_THROW(inTransaction(connection_,
                             [&] {
                               connection_.run("INSERT INTO t VALUES ($1)", {int64_t{1}});
                               throw std::runtime_error("refused");
                             }),
               std::runtime_error);
  EXPECT_EQ(rows(), 0);
  inTransaction(connection_, [&] { connection_.run("INSERT INTO t VALUES ($1)", {int64_t{2}}); });
  EXPECT_EQ(rows(), 1);
}

// A transaction another one made fail is run again from the start, a few times, then given up.
TEST_F(PostgresTransactionTest, aConflictIsRunAgainABoundedNumberOfTimes) {
  connection_.execute("CREATE TABLE t (x INTEGER)");
  int runs = 0;
  inTransaction(connection_, [&] {
    connection_.run("INSERT INTO t VALUES ($1)", {int64_t{runs}});
    if (++runs < 3) throw TransactionConflict("deadlock");
  });
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(rows(), 1) << "the failed runs left nothing";

  runs = 0;
  EXPECT_THROW(inTransaction(connection_,
                             [&] {
                               ++runs;
                               throw TransactionConflict("deadlock");
                             }),
               TransactionConflict);
  EXPECT_GT(runs, 1);
  EXPECT_LT(runs, 10);
}

// A real deadlock between two sessions is reported as a conflict, so that it is run again.
TEST_F(PostgresTransactionTest, aDeadlockIsAConflict) {
  connection_.execute("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1), (2);");
  PostgresConnection other(url_);
  connection_.execute("BEGIN; UPDATE t SET x = 10 WHERE x = 1;");
  other.execute("BEGIN; UPDATE t SET x = 20 WHERE x = 2;");
  other.execute("SET deadlock_timeout = 10");
  auto waiting = std::async(std::launch::async, [&] { other.execute("UPDATE t SET x = 21 WHERE x = 1"); });
  bool conflict = false;
  try {
    connection_.execute("UPDATE t SET x = 11 WHERE x = 2");
  } catch (const TransactionConflict&) {
    conflict = true;
  }
  try {
    waiting.get();
  } catch (const TransactionConflict&) {
    conflict = true;
  }
  EXPECT_TRUE(conflict);
}

// A session the server ended while idle is found out before the next statement, which then runs
// on a new one, as after a restart of the database.
TEST_F(PostgresTransactionTest, aLostSessionIsConnectedAgain) {
  const int64_t before = connection_.run("SELECT pg_backend_pid()").integer(0, 0);
  PostgresConnection(url_).run("SELECT pg_terminate_backend($1, 5000)", {before});
  connection_.reconnectWhenLost();
  EXPECT_NE(connection_.run("SELECT pg_backend_pid()").integer(0, 0), before);
  connection_.reconnectWhenLost();
  EXPECT_EQ(connection_.run("SELECT 1").integer(0, 0), 1) << "a live session is kept";
}

// PostgreSQL gives an error's DETAIL, HINT and CONTEXT on lines of their own; the error the
// store raises keeps them all on one line, as the server's log has one line per failed request.
TEST_F(PostgresTransactionTest, anErrorInPartsIsSaidOnOneLine) {
  connection_.execute(R"sql(
CREATE TABLE t (x INTEGER PRIMARY KEY);
INSERT INTO t VALUES (1);
CREATE FUNCTION refuse() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION 'refused' USING DETAIL = E'first\nsecond', HINT = 'ask again';
END;
$$;
CREATE FUNCTION divide(n INTEGER) RETURNS INTEGER LANGUAGE plpgsql AS $$
BEGIN
  PERFORM refuse() WHERE n < 0;
  RETURN 1 / n;
END;
$$;
)sql");
  struct Case {
    const char* sql;
    std::vector<std::string> parts;
  };
  const Case cases[] = {
      {"INSERT INTO t VALUES (1)",
       {"ERROR: duplicate key value violates unique constraint \"t_pkey\"; DETAIL: Key (x)=(1) already exists."}},
      {"SELECT divide(0)", {"ERROR: division by zero; CONTEXT: PL/pgSQL function divide(integer) line 4 at RETURN"}},
      {"SELECT divide(-1)\n  -- a statement of two lines",
       {"ERROR: refused; DETAIL: first; second; HINT: ask again; CONTEXT: PL/pgSQL function refuse() line 3 at RAISE; "
        "SQL statement \"SELECT refuse() WHERE n < 0\"; PL/pgSQL function divide(integer) line 3 at PERFORM",
        " in: SELECT divide(-1) -- a statement of two lines"}},
  };
  for (const auto& [sql, parts] : cases) {
    try {
      connection_.run(sql);
      ADD_FAILURE() << sql << " did not fail";
    } catch (const StoreError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos) << message;
      for (const auto& part : parts) EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
    }
  }
}

TEST(DatabaseUrlTest, aPasswordNeverReachesWhatIsSaid) {
  const std::pair<const char*, const char*> cases[] = {
      {"postgresql://game:s3cret@db.example.com:5432/gloomward", "postgresql://game@db.example.com:5432/gloomward"},
      {"postgresql://game:p@ss/w:rd@db/gloomward", "postgresql://game@db/gloomward"},
      {"postgres://game@db/gloomward?password=s3cret&sslmode=require", "postgres://game@db/gloomward?sslmode=require"},
      {"postgresql:///gloomward?host=/run/pg&password=s3cret", "postgresql:///gloomward?host=/run/pg"},
      {"postgresql://game@db/gloomward", "postgresql://game@db/gloomward"},
      {"postgresql://db/gloomward?sslmode=require", "postgresql://db/gloomward?sslmode=require"},
  };
  for (const auto& [url, shown] : cases) EXPECT_EQ(withoutPassword(url), shown) << url;
}

TEST(DatabaseUrlTest, aServerThatCannotBeReachedIsNamedOnOneLineWithoutItsPassword) {
  try {
    PostgresConnection("postgresql://game:s3cret@/nowhere?host=/nonexistent&connect_timeout=2");
    FAIL() << "connected to nothing";
  } catch (const StoreError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("postgresql://game@/nowhere"), std::string::npos) << message;
    EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
    EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos) << "libpq's hint on a line of its own: " << message;
  }
}

}  // namespace
}  // namespace gloomward::server
