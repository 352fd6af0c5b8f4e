#include <gtest/gtest.h>
#include <string>

#include "model/Auth.h"
#include "model/Json.h"
#include "model/PlayerChar.h"
#include "server/storage/postgres/PostgresConnection.h"
#include "tests/server/support/PinnedClient.h"
#include "tests/server/support/ServerProcess.h"
#include "tests/server/support/TempFolder.h"
#include "tests/server/support/TestDatabaseChoice.h"

namespace gloomward::test {
namespace {

// A row lock another session holds for good must cost one request, not a worker thread: the
// change fails with the store's usual answer once the lock wait times out, leaves no
// transaction open on the worker's session, and the worker serves the next request as usual.
TEST(DatabaseTimeout, aCharacterChangeWaitingOnARowLockFailsAndTheNextRequestIsServed) {
  if (!testsUsePostgres()) GTEST_SKIP() << "a PostgreSQL setting: it runs with the endpoint tests on PostgreSQL";
  const TempFolder data;
  addAccount(data.path(), "waiter@example.com", "waiter-password", {"Waiter", "elf", "f"});
  const ServerProcess server(data.path(), {"--database-timeout-seconds", "1"});
  // One kept connection: every request goes to the worker thread, and its session, that failed.
  PinnedClient client(server.port(), server.pinnedKey());
  client.keepConnection();
  const auto auth = client.post("/auth", Json(RequestAuth{"waiter@example.com", "waiter-password"}).dump());
  ASSERT_TRUE(auth && auth->status == 200);
  const std::string token = Json::parse(auth->body).get<AuthResponse>().jwt;
  const auto energy = [&] {
    const auto answer = client.get("/chars", token);
    EXPECT_TRUE(answer && answer->status == 200);
    return answer ? Json::parse(answer->body).get<PlayerChar>().ene : -1;
  };
  const int32_t before = energy();

  server::PostgresConnection holder(postgresDatabaseOf(data.path()));
  holder.execute("BEGIN");
  holder.run("SELECT id FROM characters FOR UPDATE");
  // A hang would end only at the client's read timeout, with no answer.
  const size_t logged = server.output().size();
  const auto waited = client.post("/chars/consumeEnergy", "{}", token);
  ASSERT_TRUE(waited) << "no answer while the row stayed locked";
  EXPECT_EQ(waited->status, 500) << waited->body;
  EXPECT_TRUE(server.waitForOutput("canceling statement due to", logged)) << server.output().substr(logged);
  // PostgreSQL says where it waited on a line of its own; the log keeps it on the request's one.
  EXPECT_TRUE(server.waitForOutput("; CONTEXT: while locking tuple", logged)) << server.output().substr(logged);
  const auto otherTransactions = holder.run(
      "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid() "
      "AND xact_start IS NOT NULL");
  EXPECT_EQ(otherTransactions.integer(0, 0), 0) << "the server's session was left in a transaction";
  holder.execute("ROLLBACK");

  EXPECT_EQ(energy(), before) << "the failed change spent energy";
  const auto next = client.post("/chars/consumeEnergy", "{}", token);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->status, 200) << next->body;
  EXPECT_EQ(energy(), before - 1);
}

}  // namespace
}  // namespace gloomward::test
