#include "tests/server/support/CharacterRows.h"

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

}  // namespace

CharacterRows::CharacterRows(std::filesystem::path dataFolder)
    : database_(std::move(dataFolder) / "gloomward.sqlite") {}

void CharacterRows::setField(const std::string& name, const std::string& field, const Json& value) const {
  run("UPDATE characters SET record = json_set(record, '$.' || ?1, json(?2)) WHERE name = ?3",
      {field, value.dump(), name});
}

void CharacterRows::setLastSeasonTrophies(const std::string& name, int trophies) const {
  run("UPDATE characters SET last_season_trophies = CAST(?1 AS INTEGER) WHERE name = ?2",
      {std::to_string(trophies), name});
}

void CharacterRows::setInventory(const std::string& name, const Json& inventory) const {
  run("UPDATE characters SET inventory = ?1 WHERE name = ?2", {inventory.dump(), name});
}

Json CharacterRows::record(const std::string& name) const {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(database_.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  const std::unique_ptr<sqlite3, DatabaseCloser> db(raw);
  if (opened != SQLITE_OK) throw std::runtime_error("Cannot open " + database_.string());
  sqlite3_busy_timeout(db.get(), 5000);
  sqlite3_stmt* rawStatement = nullptr;
  if (sqlite3_prepare_v2(db.get(), "SELECT record FROM characters WHERE name = ?1", -1, &rawStatement, nullptr) !=
      SQLITE_OK) {
    throw std::runtime_error(std::string("Cannot prepare test SQL: ") + sqlite3_errmsg(db.get()));
  }
  const std::unique_ptr<sqlite3_stmt, StatementFinalizer> statement(rawStatement);
  sqlite3_bind_text(statement.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(statement.get()) != SQLITE_ROW) return Json();
  return Json::parse(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
}

void CharacterRows::run(const std::string& sql, const std::vector<std::string>& values) const {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open(database_.c_str(), &raw);
  const std::unique_ptr<sqlite3, DatabaseCloser> db(raw);
  if (opened != SQLITE_OK) throw std::runtime_error("Cannot open " + database_.string());
  sqlite3_busy_timeout(db.get(), 5000);
  sqlite3_stmt* rawStatement = nullptr;
  if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &rawStatement, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("Cannot prepare test SQL: ") + sqlite3_errmsg(db.get()));
  }
  const std::unique_ptr<sqlite3_stmt, StatementFinalizer> statement(rawStatement);
  for (size_t i = 0; i < values.size(); ++i) {
    sqlite3_bind_text(statement.get(), static_cast<int>(i + 1), values[i].c_str(), -1, SQLITE_TRANSIENT);
  }
  if (sqlite3_step(statement.get()) != SQLITE_DONE || sqlite3_changes(db.get()) != 1) {
    throw std::runtime_error("Test SQL changed no character: " + sql);
  }
}

}  // namespace gloomward::test
