#pragma once

#include <vector>

#include "server/storage/Migration.h"

namespace gloomward::server {

class SqliteConnection;

// The server's schema, in order.
const std::vector<Migration>& schemaMigrations();

// Runs the migrations the database has not had yet, each in its own transaction together with
// the record of its version, so each runs exactly once, also when several processes or threads
// migrate one file at once (they wait for each other up to the connection's busy timeout).
// Throws StoreError when a migration fails (its changes are rolled back) or when the database
// is newer than `migrations`.
void migrate(SqliteConnection& connection, const std::vector<Migration>& migrations);

// The highest migration version the database has had; 0 for a new database.
int schemaVersion(SqliteConnection& connection);

}  // namespace gloomward::server
