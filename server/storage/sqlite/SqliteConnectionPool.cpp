#include "server/storage/sqlite/SqliteConnectionPool.h"

#include <atomic>

namespace gloomward::server {
namespace {

// Ids are never reused, so a thread's remembered connection cannot be taken for one of a pool
// made later at the same address.
std::atomic<uint64_t> nextPoolId{1};

// The connection the thread used last, so the common case takes no lock.
struct LastConnection {
  uint64_t poolId = 0;
  SqliteConnection* connection = nullptr;
};
thread_local LastConnection lastConnection;

}  // namespace

SqliteConnectionPool::SqliteConnectionPool(std::filesystem::path file)
    : id_(nextPoolId.fetch_add(1)), file_(std::move(file)) {
  local();
}

SqliteConnection& SqliteConnectionPool::local() {
  if (lastConnection.poolId == id_) return *lastConnection.connection;
  const auto thread = std::this_thread::get_id();
  SqliteConnection* connection = nullptr;
  {
    const std::lock_guard lock(mutex_);
    if (const auto found = connections_.find(thread); found != connections_.end()) connection = found->second.get();
  }
  if (connection == nullptr) {
    // Opened outside the lock: other threads' first uses need not wait for the file.
    auto opened = std::make_unique<SqliteConnection>(file_, writers_);
    connection = opened.get();
    const std::lock_guard lock(mutex_);
    connections_.emplace(thread, std::move(opened));
  }
  lastConnection = {id_, connection};
  return *connection;
}

}  // namespace gloomward::server
