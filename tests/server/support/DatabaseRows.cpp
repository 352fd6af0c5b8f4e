/*
 * Runs single statements on the server's database over a connection opened for that one call.
 * testsUsePostgres() picks the way: PostgresRows does its work in its constructor and is then
 * asked for the outcome, while SQLite goes through open, prepare and step. Both ways report
 * failure by throwing, so a test does not go on with a state it failed to set up.
 */
#include "tests/server/support/DatabaseRows.h"

#include <cstdlib>
#include <libpq-fe.h>
#include <memory>
#include <regex>
#include <sqlite3.h>
#include <stdexcept>

#include "tests/server/support/TestDatabaseChoice.h"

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
  // SQLite usually hands out a handle even when opening fails, so it gets its owner before the
  // check can throw.
  Database db(raw);
  if (opened != SQLITE_OK) throw std::runtime_error("Cannot open " + file.string());
  // The running server may hold the write lock for a moment.
  sqlite3_busy_timeout(db.get(), 5000);
  return db;
}

// The statement must be finalized before its connection closes, so callers declare the connection
// first and the statement after it.
Statement prepare(sqlite3* db, const std::string& sql, const std::vector<std::string>& values) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
    throw std::runtime_error("Cannot prepare test SQL: " + std::string(sqlite3_errmsg(db)) + ": " + sql);
  }
  Statement statement(raw);
  for (size_t i = 0; i < values.size(); ++i) {
    // Parameters count from 1, the vector from 0. SQLITE_TRANSIENT makes SQLite take its own copy
    // of the text.
    sqlite3_bind_text(statement.get(), static_cast<int>(i + 1), values[i].c_str(), -1, SQLITE_TRANSIENT);
  }
  return statement;
}

// One statement run on the PostgreSQL database, its values bound as text.
class PostgresRows {
 public:
  PostgresRows(const std::string& url, const std::string& sql, const std::vector<std::string>& values)
      : connection_(PQconnectdb(url.c_str())) {
    // In the replacement, $$ is a plain dollar sign and $1 the captured digits, so ?2 becomes $2.
    const std::string numbered = std::regex_replace(sql, std::regex(R"(\?(\d+))"), "$$$1");
    std::vector<const char*> texts;
    // These pointers borrow from `values`, which outlives the call below.
    for (const auto& value : values) texts.push_back(value.c_str());
    result_.reset(PQexecParams(connection_.get(), numbered.c_str(), static_cast<int>(texts.size()), nullptr,
                               texts.data(), nullptr, nullptr, 0));
    const auto status = PQresultStatus(result_.get());
    // An UPDATE ends in the first status, a SELECT in the second. A failed connection ends up here
    // as well, since it yields neither.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      throw std::runtime_error("Test SQL failed: " + std::string(PQerrorMessage(connection_.get())) + ": " + numbered);
    }
  }
  int changed() const { return std::atoi(PQcmdTuples(result_.get())); }
  std::optional<std::string> first() const {
    if (PQntuples(result_.get()) == 0) return std::nullopt;
    // A NULL column reads as an empty string, as it does in the SQLite branch of readText.
    return std::string(PQgetvalue(result_.get(), 0, 0));
  }

 private:
  struct Finish {
    void operator()(PGconn* connection) const { PQfinish(connection); }
  };
  struct Clear {
    void operator()(PGresult* result) const { PQclear(result); }
  };
  std::unique_ptr<PGconn, Finish> connection_;
  std::unique_ptr<PGresult, Clear> result_;
};

}  // namespace

DatabaseRows::DatabaseRows(const std::filesystem::path& dataFolder) : dataFolder_(dataFolder) {}

void DatabaseRows::changeOneRow(const std::string& sql, const std::vector<std::string>& values) const {
  if (testsUsePostgres()) {
    const PostgresRows rows(postgresDatabaseOf(dataFolder_), sql, values);
    if (rows.changed() != 1) throw std::runtime_error("Test SQL did not change exactly one row: " + sql);
    return;
  }
  const Database db = open(dataFolder_ / "gloomward.sqlite");
  const Statement statement = prepare(db.get(), sql, values);
  if (sqlite3_step(statement.get()) != SQLITE_DONE || sqlite3_changes(db.get()) != 1) {
    throw std::runtime_error("Test SQL did not change exactly one row: " + sql);
  }
}

std::optional<std::string> DatabaseRows::readText(const std::string& sql,
                                                  const std::vector<std::string>& values) const {
  if (testsUsePostgres()) return PostgresRows(postgresDatabaseOf(dataFolder_), sql, values).first();
  const Database db = open(dataFolder_ / "gloomward.sqlite");
  const Statement statement = prepare(db.get(), sql, values);
  const int stepped = sqlite3_step(statement.get());
  // Done at the first step means the query had no row, which is an answer and not an error.
  if (stepped == SQLITE_DONE) return std::nullopt;
  if (stepped != SQLITE_ROW) throw std::runtime_error("Test SQL failed: " + std::string(sqlite3_errmsg(db.get())));
  // The text belongs to the statement, so it is copied into a string before the statement is
  // finalized on return.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
  return text ? std::string(text) : std::string();
}

}  // namespace gloomward::test
