#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "server/storage/sqlite/SqliteConnection.h"

namespace gloomward::server {

// A connection to one database file for each thread that uses it, so requests on different
// threads read at the same time and parse what they read without waiting for each other.
// Every connection is opened on its thread's first use and closes with the pool; the pool must
// outlive every use of its connections.
class SqliteConnectionPool {
 public:
  // Opens the calling thread's connection at once, so a file that cannot be opened fails here
  // and the caller can bring the schema up to date before any other connection opens.
  explicit SqliteConnectionPool(std::filesystem::path file);
  SqliteConnectionPool(const SqliteConnectionPool&) = delete;
  SqliteConnectionPool& operator=(const SqliteConnectionPool&) = delete;

  // The calling thread's connection. Throws StoreError when it cannot be opened.
  SqliteConnection& local();

 private:
  const uint64_t id_;
  const std::filesystem::path file_;
  const std::shared_ptr<std::mutex> writers_ = std::make_shared<std::mutex>();
  std::mutex mutex_;  // guards connections_, taken only on a thread's first use
  std::unordered_map<std::thread::id, std::unique_ptr<SqliteConnection>> connections_;
};

}  // namespace gloomward::server
