#include "server/storage/sqlite/SqliteConnection.h"

#include <sqlite3.h>
#include <string>

#include "server/storage/Store.h"

namespace gloomward::server {

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
  const int rc =
      sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw StoreError("Cannot open the database " + file.string() + ": " + message);
  }
  // Another process (the add-account command) may write while the server runs.
  sqlite3_busy_timeout(db_, 5000);
  execute("PRAGMA journal_mode = WAL;");
  execute("PRAGMA synchronous = NORMAL;");
  execute("PRAGMA foreign_keys = ON;");
}

SqliteConnection::~SqliteConnection() { sqlite3_close_v2(db_); }

void SqliteConnection::execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw StoreError("SQLite: " + message);
  }
}

}  // namespace gloomward::server
