#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "server/storage/Store.h"
#include "tests/server/storage/TestDatabases.h"

namespace gloomward::server {

// A fresh database of the test's driver for each test: every case runs on SQLite and on
// PostgreSQL alike.
class StoreTest : public ::testing::TestWithParam<test::Driver> {
 protected:
  const test::TestDatabase& database() const { return *database_; }

  static StoredCharacter character(const std::string& id, const std::string& name) {
    StoredCharacter stored;
    stored.record.id = id;
    stored.record.nm = name;
    stored.record.race = "orc";
    stored.inventory.slots.push_back({"0", {"energy", 10, "", {}, 0, 3, false}});
    return stored;
  }

 private:
  std::unique_ptr<test::TestDatabase> database_ = test::makeTestDatabase(GetParam());
};

inline std::string driverOfCase(const ::testing::TestParamInfo<test::Driver>& info) {
  return test::driverName(info.param);
}

inline auto bothDrivers() { return ::testing::Values(test::Driver::Sqlite, test::Driver::Postgres); }

}  // namespace gloomward::server
