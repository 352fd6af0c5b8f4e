#pragma once

#include <functional>

namespace gloomward::server {

class PostgresConnection;

// Runs `work` in one transaction on the connection and commits it; a throw rolls it back.
// Read-change-writes inside lock the rows they read (SELECT ... FOR UPDATE), so another process
// cannot interleave. A transaction another one made fail (deadlock, serialisation failure) is
// run again from the start, a few times at most: `work` must be safe to repeat.
void inTransaction(PostgresConnection& connection, const std::function<void()>& work);

}  // namespace gloomward::server
