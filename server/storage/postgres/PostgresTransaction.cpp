#include "server/storage/postgres/PostgresTransaction.h"

#include "server/storage/postgres/PostgresConnection.h"
#include "server/util/Log.h"

namespace gloomward::server {
namespace {

constexpr int ATTEMPTS = 5;

void rollBack(PostgresConnection& connection) {
  try {
    connection.execute("ROLLBACK");
  } catch (const StoreError& error) {
    // A lost session has rolled back on the server already.
    logError(std::string("PostgreSQL rollback failed: ") + error.what());
  }
}

}  // namespace

void inTransaction(PostgresConnection& connection, const std::function<void()>& work) {
  for (int attempt = 1;; ++attempt) {
    connection.execute("BEGIN");
    try {
      work();
      connection.execute("COMMIT");
      return;
    } catch (const TransactionConflict&) {
      rollBack(connection);
      if (attempt == ATTEMPTS) throw;
    } catch (...) {
      rollBack(connection);
      throw;
    }
  }
}

}  // namespace gloomward::server
