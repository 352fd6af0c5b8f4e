#include "tests/server/support/DatabaseRows.h"

#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace gloomward::test {
namespace {

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Database open(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open(file.c_str(), &raw);
  Database db(raw);
  if (opened != SQLITE_OK) throw std::runtime_error("Cannot open " + file.string());
  // The running server may hold the write lock for a moment.
  sqlite3_busy_timeout(db.get(), 5000);
  return db;
}

Statement prepare(sqlite3* db, const std::string& sql, const std::vector<std::string>& values) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
    throw std::runtime_error("Cannot prepare test SQL: " + std::string(sqlite3_errmsg(db)) + ": " + sql);
  }
  Statement statement(raw);
  for (size_t i = 0; i < values.size(); ++i) {
    sqlite3_bind_text(statement.get(), static_cast<int>(i + 1), values[i].c_str(), -1, SQLITE_TRANSIENT);
  }
  return statement;
}

}  // namespace

DatabaseRows::DatabaseRows(const std::filesystem::path& dataFolder) : database_(dataFolder / "gloomward.sqlite") {}

void DatabaseRows::changeOneRow(const std::string& sql, const std::vector<std::string>& values) const {
  const Database db = open(database_);
  const Statement statement = prepare(db.get(), sql, values);
  if (sqlite3_step(statement.get()) != SQLITE_DONE || sqlite3_changes(db.get()) != 1) {
    throw std::runtime_error("Test SQL did not change exactly one row: " + sql);
  }
}

std::optional<std::string> DatabaseRows::readText(const std::string& sql,
                                                  const std::vector<std::string>& values) const {
  const Database db = open(database_);
  const Statement statement = prepare(db.get(), sql, values);
  const int stepped = sqlite3_step(statement.get());
  if (stepped == SQLITE_DONE) return std::nullopt;
  if (stepped != SQLITE_ROW) throw std::runtime_error("Test SQL failed: " + std::string(sqlite3_errmsg(db.get())));
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
  return text ? std::string(text) : std::string();
}

}  // namespace gloomward::test
