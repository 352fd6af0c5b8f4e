#pragma once

#include <mutex>

namespace gloomward::server {

class SqliteConnection;

// A write transaction that rolls back when it goes out of scope unless commit() ran. It waits
// for its writer's turn first, and holds the turn until it ends.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteConnection& connection);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;

  void commit();

 private:
  SqliteConnection& connection_;
  std::unique_lock<std::mutex> turn_;
  bool done_ = false;
};

}  // namespace gloomward::server
