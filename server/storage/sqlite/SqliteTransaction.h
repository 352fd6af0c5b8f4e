#pragma once

namespace gloomward::server {

class SqliteConnection;

// A write transaction that rolls back when it goes out of scope unless commit() ran. The
// caller holds the connection's lock for its whole life.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteConnection& connection);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;

  void commit();

 private:
  SqliteConnection& connection_;
  bool done_ = false;
};

}  // namespace gloomward::server
