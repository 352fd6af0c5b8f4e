#pragma once

#include <cstdint>

namespace gloomward::server {

// How long PostgreSQL lets a session of the server wait before it gives up, so that a lock held
// elsewhere fails one request instead of holding a worker thread for good.
struct PostgresTimeouts {
  int64_t seconds = 10;  // a statement in all, and a wait for a lock

  int64_t statementMs() const { return seconds * 1000; }
  int64_t lockMs() const { return seconds * 1000; }
  // Longer than a statement may take: the server leaves a transaction idle only between its
  // statements, so this ends only a session whose thread is stuck, and its locks with it.
  int64_t idleInTransactionMs() const { return (seconds + 5) * 1000; }
};

}  // namespace gloomward::server
