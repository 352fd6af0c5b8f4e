#pragma once

#include <filesystem>
#include <mutex>

struct sqlite3;

namespace gloomward::server {

// One open SQLite database in WAL mode with foreign keys on. The connection serves one user at
// a time: hold lock() around every use, transactions included.
class SqliteConnection {
 public:
  // Opens or creates the database file; throws StoreError naming the file when it cannot.
  explicit SqliteConnection(const std::filesystem::path& file);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  sqlite3* handle() const { return db_; }
  [[nodiscard]] std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }

  // Runs fixed SQL text that takes no values from outside (pragmas, schema changes).
  void execute(const char* sql);

 private:
  sqlite3* db_ = nullptr;
  std::mutex mutex_;
};

}  // namespace gloomward::server
