#pragma once

#include <vector>

#include "server/storage/Migration.h"

namespace gloomward::server {

class PostgresConnection;

// The server's schema on PostgreSQL, in order; each version makes the change the SQLite
// migration of that version makes.
const std::vector<Migration>& postgresMigrations();

// Runs the migrations the database has not had yet, each in its own transaction together with
// the record of its version, so each runs exactly once, also when several servers start on one
// database at once. Throws StoreError when a migration fails (its changes are rolled back) or
// when the database is newer than `migrations`.
void migrate(PostgresConnection& connection, const std::vector<Migration>& migrations);

// The highest migration version the database has had; 0 for a new database.
int schemaVersion(PostgresConnection& connection);

}  // namespace gloomward::server
