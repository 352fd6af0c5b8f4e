#include "server/storage/sqlite/SqliteConnection.h"

#include <chrono>
#include <sqlite3.h>
#include <thread>

#include "server/storage/Store.h"

namespace gloomward::server {
namespace {

// SQLite's count of its memory in use takes one lock for the whole process at every allocation,
// which the workers' connections would wait on. It can only be turned off before SQLite starts;
// a process that started it earlier keeps counting.
void stopMemoryCounting() {
  static const int once = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  (void)once;
}

// Turning WAL on takes a lock that SQLite's busy handler does not wait for, so connections
// opening a new file at once (servers starting together) would fail with "database is locked".
// They try again for as long as the busy timeout.
void turnOnWriteAheadLog(sqlite3* db) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(BUSY_TIMEOUT_MS);
  int rc = SQLITE_OK;
  while ((rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL;", nullptr, nullptr, nullptr)) == SQLITE_BUSY &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (rc != SQLITE_OK) throw StoreError(std::string("SQLite: cannot turn on WAL: ") + sqlite3_errmsg(db));
}

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file, std::shared_ptr<std::mutex> writers)
    : writers_(std::move(writers)) {
  stopMemoryCounting();
  const int rc =
      sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw StoreError("Cannot open the database " + file.string() + ": " + message);
  }
  sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
  try {
    turnOnWriteAheadLog(db_);
    execute("PRAGMA synchronous = NORMAL;");
    execute("PRAGMA foreign_keys = ON;");
  } catch (const StoreError&) {
    sqlite3_close_v2(db_);  // the destructor does not run for a constructor that throws
    throw;
  }
}

SqliteConnection::~SqliteConnection() {
  statements_.clear();
  sqlite3_close_v2(db_);
}

void SqliteConnection::Finalize::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

sqlite3_stmt* SqliteConnection::kept(std::string_view sql) {
  if (const auto found = statements_.find(sql); found != statements_.end()) return found->second.get();
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                         nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
  }
  return statements_.emplace(std::string(sql), statement).first->second.get();
}

void SqliteConnection::execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw StoreError("SQLite: " + message);
  }
}

}  // namespace gloomward::server
