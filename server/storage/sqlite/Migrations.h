#pragma once

#include <vector>

namespace gloomward::server {

class SqliteConnection;

// One step of the schema. Versions count from 1 and never change once released: a new need is
// a new migration.
struct Migration {
  int version;
  const char* description;
  const char* sql;
};

// The server's schema, in order.
const std::vector<Migration>& schemaMigrations();

// Runs the migrations the database has not had yet, each in its own transaction together with
// the record of its version, so each runs exactly once. Throws StoreError when a migration
// fails (its changes are rolled back) or when the database is newer than `migrations`.
void migrate(SqliteConnection& connection, const std::vector<Migration>& migrations);

// The highest migration version the database has had; 0 for a new database.
int schemaVersion(SqliteConnection& connection);

}  // namespace gloomward::server
