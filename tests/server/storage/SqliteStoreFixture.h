/*
 * Gives each SQLite storage test a temporary folder with a database path, a sample character and a
 * row counter.
 */
#pragma once

#include <gtest/gtest.h>
#include <string>

#include "server/storage/sqlite/SqliteConnection.h"
#include "server/storage/sqlite/SqliteStatement.h"
#include "server/storage/sqlite/SqliteStore.h"
#include "tests/server/support/TempFolder.h"

namespace gloomward::server {

// A database file of its own for each test.
class SqliteStoreTest : public ::testing::Test {
 protected:
  // Returns the same path on every call, so a test can close the database and open it again.
  std::filesystem::path file() const { return folder_.path() / "store.sqlite"; }

  static StoredCharacter character(const std::string& id, const std::string& name) {
    StoredCharacter stored;
    stored.record.id = id;
    stored.record.nm = name;
    stored.record.race = "orc";
    stored.inventory.slots.push_back({"0", {"energy", 10, "", {}, 0, 3, false}});
    return stored;
  }

  // Expects a query that yields a row, such as a COUNT; step() must run before the column can be
  // read.
  static int64_t countRows(SqliteConnection& connection, const char* sql) {
    SqliteStatement query(connection, sql);
    query.step();
    return query.integer(0);
  }

 private:
  // GoogleTest builds a new fixture object for each test, so no test sees another's file.
  test::TempFolder folder_;
};

}  // namespace gloomward::server
