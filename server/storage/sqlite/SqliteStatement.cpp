/*
 * Wraps one use of a prepared statement that belongs to the connection: bind values, step through
 * the rows, read columns, then reset. Two live objects with the same SQL on one connection would
 * share, and disturb, one statement.
 */
#include "server/storage/sqlite/SqliteStatement.h"

#include <sqlite3.h>

#include "server/storage/Store.h"
#include "server/storage/sqlite/SqliteConnection.h"

namespace gloomward::server {

SqliteStatement::SqliteStatement(SqliteConnection& connection, std::string_view sql)
    : connection_(connection), statement_(connection.kept(sql)) {}

SqliteStatement::~SqliteStatement() {
  // The next use finds the statement rewound and without old values; finalizing it is left to the
  // connection.
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

void SqliteStatement::check(int rc) const {
  if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
  const std::string message = std::string("SQLite: ") + sqlite3_errmsg(connection_.handle());
  // The extended code is needed to tell a duplicate from other broken constraints, such as a
  // foreign key.
  if (sqlite3_extended_errcode(connection_.handle()) == SQLITE_CONSTRAINT_UNIQUE ||
      sqlite3_extended_errcode(connection_.handle()) == SQLITE_CONSTRAINT_PRIMARYKEY) {
    throw DuplicateEntry(message);
  }
  throw StoreError(message);
}

SqliteStatement& SqliteStatement::bind(int parameter, int64_t value) {
  check(sqlite3_bind_int64(statement_, parameter, value));
  return *this;
}

SqliteStatement& SqliteStatement::bind(int parameter, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so `value` may be gone before step().
  check(sqlite3_bind_text(statement_, parameter, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
  return *this;
}

bool SqliteStatement::step() {
  const int rc = sqlite3_step(statement_);
  check(rc);
  return rc == SQLITE_ROW;
}

void SqliteStatement::run() {
  while (step()) {
  }
}

bool SqliteStatement::isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

int64_t SqliteStatement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteStatement::text(int column) const {
  // Read before the byte count, which then measures this UTF-8 form; NULL becomes an empty string.
  const auto* bytes = sqlite3_column_text(statement_, column);
  if (bytes == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(bytes),
                     static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

}  // namespace gloomward::server
