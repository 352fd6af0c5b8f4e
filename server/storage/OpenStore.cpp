/*
 * Turns the database setting into an open store. An empty setting takes the SQLite file, a
 * PostgreSQL URL takes that server with its timeouts, and other text is refused with StoreError
 * before anything is opened.
 */
#include "server/storage/OpenStore.h"

#include "server/storage/DatabaseUrl.h"
#include "server/storage/postgres/PostgresStore.h"
#include "server/storage/sqlite/SqliteStore.h"
#include "server/util/Log.h"

namespace gloomward::server {

std::unique_ptr<Store> openStore(const std::string& database, const std::filesystem::path& sqliteFile,
                                 PostgresTimeouts timeouts) {
  if (database.empty()) {
    auto store = std::make_unique<SqliteStore>(sqliteFile);
    logInfo("Database: the SQLite file " + sqliteFile.string());
    return store;
  }
  if (!isPostgresUrl(database)) {
    throw StoreError("The database " + withoutPassword(database) +
                     " is no postgresql:// URL; leave the setting out for the SQLite file in the data folder.");
  }
  // Built before the log line, so a constructor that throws leaves no entry claiming this database
  // is in use.
  auto store = std::make_unique<PostgresStore>(database, timeouts);
  logInfo("Database: PostgreSQL at " + withoutPassword(database) + ", statements and lock waits given up after " +
          std::to_string(timeouts.seconds) + " s");
  return store;
}

}  // namespace gloomward::server
