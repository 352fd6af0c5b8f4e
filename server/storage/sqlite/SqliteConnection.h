#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace gloomward::server {

// How long a statement waits for a lock another process holds (the add-account command)
// before it fails with StoreError.
constexpr int BUSY_TIMEOUT_MS = 5000;

// One open SQLite database in WAL mode (readers never wait for the writer) with foreign keys
// on. A connection serves one thread at a time; its statements are prepared once and kept.
class SqliteConnection {
 public:
  // Opens or creates the database file; throws StoreError naming the file when it cannot.
  // Connections that share `writers` take turns to write (see writerTurn()).
  explicit SqliteConnection(const std::filesystem::path& file,
                            std::shared_ptr<std::mutex> writers = std::make_shared<std::mutex>());
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  sqlite3* handle() const { return db_; }

  // Waits, without a time limit, until no other connection of this process writes. SQLite's
  // own wait for its write lock polls with sleeps of up to 100 ms: under load it leaves the
  // lock idle between writers and an unlucky writer can reach its timeout and fail.
  [[nodiscard]] std::unique_lock<std::mutex> writerTurn() { return std::unique_lock(*writers_); }

  // The statement for `sql`, prepared on its first use and kept until the connection closes.
  // Throws StoreError when the SQL does not prepare.
  sqlite3_stmt* kept(std::string_view sql);

  // Runs fixed SQL text that takes no values from outside (pragmas, schema changes).
  void execute(const char* sql);

 private:
  struct Finalize {
    void operator()(sqlite3_stmt* statement) const;
  };
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  sqlite3* db_ = nullptr;
  std::shared_ptr<std::mutex> writers_;
  std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, Finalize>, TextHash, std::equal_to<>> statements_;
};

}  // namespace gloomward::server
