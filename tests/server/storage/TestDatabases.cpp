#include "tests/server/storage/TestDatabases.h"

#include "server/storage/postgres/PostgresConnection.h"
#include "server/storage/postgres/PostgresMigrations.h"
#include "server/storage/postgres/PostgresStore.h"
#include "server/storage/sqlite/Migrations.h"
#include "server/storage/sqlite/SqliteConnection.h"
#include "server/storage/sqlite/SqliteStatement.h"
#include "server/storage/sqlite/SqliteStore.h"
#include "server/storage/sqlite/SqliteTransaction.h"
#include "tests/server/support/TempFolder.h"
#include "tests/server/support/TestPostgres.h"

namespace gloomward::test {
namespace {

using namespace server;

class SqliteOther : public OtherTransaction {
 public:
  explicit SqliteOther(const std::filesystem::path& file) : connection_(file), transaction_(connection_) {}
  void execute(const std::string& sql) override { connection_.execute(sql.c_str()); }
  void commit() override { transaction_.commit(); }

 private:
  SqliteConnection connection_;
  SqliteTransaction transaction_;
};

class SqliteDatabase : public TestDatabase {
 public:
  std::unique_ptr<Store> open() const override { return std::make_unique<SqliteStore>(file()); }
  void execute(const std::string& sql) const override { SqliteConnection(file()).execute(sql.c_str()); }
  int64_t number(const std::string& sql) const override {
    SqliteConnection connection(file());
    SqliteStatement query(connection, sql);
    query.step();
    return query.integer(0);
  }
  std::unique_ptr<OtherTransaction> beginOther() const override { return std::make_unique<SqliteOther>(file()); }
  const std::vector<Migration>& migrations() const override { return schemaMigrations(); }
  void migrate(const std::vector<Migration>& migrations) const override {
    SqliteConnection connection(file());
    server::migrate(connection, migrations);
  }
  int schemaVersion() const override {
    SqliteConnection connection(file());
    return server::schemaVersion(connection);
  }
  bool hasTable(const std::string& name) const override {
    SqliteConnection connection(file());
    SqliteStatement query(connection, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
    query.bind(1, name);
    query.step();
    return query.integer(0) > 0;
  }
  std::string schema() const override {
    SqliteConnection connection(file());
    SqliteStatement query(connection, "SELECT type, name, COALESCE(sql, '') FROM sqlite_master ORDER BY type, name");
    std::string lines;
    while (query.step()) lines += query.text(0) + " " + query.text(1) + ": " + query.text(2) + "\n";
    return lines;
  }

 private:
  std::filesystem::path file() const { return folder_.path() / "store.sqlite"; }
  TempFolder folder_;
};

class PostgresOther : public OtherTransaction {
 public:
  explicit PostgresOther(const std::string& url) : connection_(url) { connection_.execute("BEGIN"); }
  ~PostgresOther() override {
    if (!committed_) connection_.execute("ROLLBACK");
  }
  void execute(const std::string& sql) override { connection_.execute(sql.c_str()); }
  void commit() override {
    connection_.execute("COMMIT");
    committed_ = true;
  }

 private:
  PostgresConnection connection_;
  bool committed_ = false;
};

class PostgresDatabase : public TestDatabase {
 public:
  std::unique_ptr<Store> open() const override { return std::make_unique<PostgresStore>(url_); }
  void execute(const std::string& sql) const override { PostgresConnection(url_).execute(sql.c_str()); }
  int64_t number(const std::string& sql) const override { return PostgresConnection(url_).run(sql).integer(0, 0); }
  std::unique_ptr<OtherTransaction> beginOther() const override { return std::make_unique<PostgresOther>(url_); }
  const std::vector<Migration>& migrations() const override { return postgresMigrations(); }
  void migrate(const std::vector<Migration>& migrations) const override {
    PostgresConnection connection(url_);
    server::migrate(connection, migrations);
  }
  int schemaVersion() const override {
    PostgresConnection connection(url_);
    return server::schemaVersion(connection);
  }
  bool hasTable(const std::string& name) const override {
    return !PostgresConnection(url_)
                .run("SELECT 1 FROM information_schema.tables WHERE table_schema = 'public' AND table_name = $1",
                     {name})
                .empty();
  }
  std::string schema() const override {
    const auto lines = PostgresConnection(url_).run(
        "SELECT line FROM ("
        " SELECT 'column ' || table_name || '.' || column_name || ' ' || data_type || ' null:' || is_nullable ||"
        "  ' default:' || COALESCE(column_default, '') || ' identity:' || is_identity AS line"
        "  FROM information_schema.columns WHERE table_schema = 'public'"
        " UNION ALL SELECT 'index ' || indexdef FROM pg_indexes WHERE schemaname = 'public'"
        " UNION ALL SELECT 'constraint ' || conname || ' ' || pg_get_constraintdef(oid) FROM pg_constraint"
        "  WHERE connamespace = 'public'::regnamespace"
        " UNION ALL SELECT 'trigger ' || pg_get_triggerdef(oid) FROM pg_trigger WHERE NOT tgisinternal"
        " UNION ALL SELECT 'function ' || proname || ' ' || prosrc FROM pg_proc"
        "  WHERE pronamespace = 'public'::regnamespace"
        ") lines ORDER BY line");
    std::string text;
    for (int row = 0; row < lines.rows(); ++row) text += lines.text(row, 0) + "\n";
    return text;
  }

 private:
  const std::string url_ = TestPostgres::shared().newDatabase();
};

}  // namespace

std::string driverName(Driver driver) { return driver == Driver::Sqlite ? "SQLite" : "PostgreSQL"; }

std::unique_ptr<TestDatabase> makeTestDatabase(Driver driver) {
  if (driver == Driver::Sqlite) return std::make_unique<SqliteDatabase>();
  return std::make_unique<PostgresDatabase>();
}

}  // namespace gloomward::test
