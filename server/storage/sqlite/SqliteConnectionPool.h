#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "server/storage/PerThreadConnections.h"
#include "server/storage/sqlite/SqliteConnection.h"

namespace gloomward::server {

// A connection to one database file for each thread that uses it, so requests on different
// threads read at the same time and parse what they read without waiting for each other; they
// take turns to write.
class SqliteConnectionPool {
 public:
  // Opens the calling thread's connection at once, so a file that cannot be opened fails here
  // and the caller can bring the schema up to date before any other connection opens.
  explicit SqliteConnectionPool(std::filesystem::path file);

  // The calling thread's connection. Throws StoreError when it cannot be opened.
  SqliteConnection& local() { return connections_.local(); }

 private:
  const std::shared_ptr<std::mutex> writers_ = std::make_shared<std::mutex>();
  PerThreadConnections<SqliteConnection> connections_;
};

}  // namespace gloomward::server
