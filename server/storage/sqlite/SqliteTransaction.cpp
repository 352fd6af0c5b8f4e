#include "server/storage/sqlite/SqliteTransaction.h"

#include <sqlite3.h>

#include "server/storage/sqlite/SqliteConnection.h"
#include "server/storage/sqlite/SqliteStatement.h"
#include "server/util/Log.h"

namespace gloomward::server {

SqliteTransaction::SqliteTransaction(SqliteConnection& connection)
    : connection_(connection), turn_(connection.writerTurn()) {
  // IMMEDIATE takes the write lock before the first read, so a read-modify-write cannot be
  // based on a row another writer is changing, and two writers wait for each other instead of
  // failing half-way with SQLITE_BUSY.
  SqliteStatement(connection_, "BEGIN IMMEDIATE").run();
}

SqliteTransaction::~SqliteTransaction() {
  if (done_) return;
  if (sqlite3_exec(connection_.handle(), "ROLLBACK;", nullptr, nullptr, nullptr) != SQLITE_OK) {
    logError(std::string("SQLite rollback failed: ") + sqlite3_errmsg(connection_.handle()));
  }
}

void SqliteTransaction::commit() {
  SqliteStatement(connection_, "COMMIT").run();
  done_ = true;
}

}  // namespace gloomward::server
