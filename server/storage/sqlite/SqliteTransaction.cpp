#include "server/storage/sqlite/SqliteTransaction.h"

#include <sqlite3.h>

#include "server/storage/sqlite/SqliteConnection.h"
#include "server/util/Log.h"

namespace gloomward::server {

SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : connection_(connection) {
  // IMMEDIATE takes the write lock now, so two writers wait for each other instead of failing
  // half-way with SQLITE_BUSY.
  connection_.execute("BEGIN IMMEDIATE;");
}

SqliteTransaction::~SqliteTransaction() {
  if (done_) return;
  if (sqlite3_exec(connection_.handle(), "ROLLBACK;", nullptr, nullptr, nullptr) != SQLITE_OK) {
    logError(std::string("SQLite rollback failed: ") + sqlite3_errmsg(connection_.handle()));
  }
}

void SqliteTransaction::commit() {
  connection_.execute("COMMIT;");
  done_ = true;
}

}  // namespace gloomward::server
