#pragma once

#include <memory>
#include <string>
#include <vector>

#include "server/storage/Migration.h"
#include "server/storage/Store.h"

namespace gloomward::test {

enum class Driver { Sqlite, Postgres };

std::string driverName(Driver driver);

// A transaction of a connection of its own, as another process would hold it; rolled back when
// it goes out of scope unless committed.
class OtherTransaction {
 public:
  virtual ~OtherTransaction() = default;
  virtual void execute(const std::string& sql) = 0;
  virtual void commit() = 0;
};

// A fresh, empty database of one driver, reached by stores and behind their backs.
class TestDatabase {
 public:
  virtual ~TestDatabase() = default;

  // A store on the database (another call: one more, as a second server process would open).
  virtual std::unique_ptr<server::Store> open() const = 0;
  // Fixed SQL that both drivers read alike, run on a connection of its own.
  virtual void execute(const std::string& sql) const = 0;
  // The first column of the first row of a query, as a number.
  virtual int64_t number(const std::string& sql) const = 0;
  virtual std::unique_ptr<OtherTransaction> beginOther() const = 0;

  // The driver's migrations, run with its own migrate() on a connection of its own.
  virtual const std::vector<server::Migration>& migrations() const = 0;
  virtual void migrate(const std::vector<server::Migration>& migrations) const = 0;
  virtual int schemaVersion() const = 0;
  virtual bool hasTable(const std::string& name) const = 0;
  // Every table, column, index and trigger, one per line in a fixed order.
  virtual std::string schema() const = 0;
};

std::unique_ptr<TestDatabase> makeTestDatabase(Driver driver);

}  // namespace gloomward::test
