/*
 * Decides from the environment whether tests run on PostgreSQL, and keeps a table from data folder
 * to database URL for the life of the program. A folder's first request creates a database on the
 * shared test server and loads SQL versions of a few SQLite functions into it. Later requests get
 * the stored URL.
 */
#include "tests/server/support/TestDatabaseChoice.h"

#include <cstdlib>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "tests/server/support/TestPostgres.h"

namespace gloomward::test {
namespace {

// Top-level fields only, which is all the tests' rows set.
constexpr const char* SQLITE_FUNCTIONS = R"sql(
CREATE FUNCTION group_concat_step(kept text, value text, separator text) RETURNS text LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN kept IS NULL THEN value WHEN value IS NULL THEN kept ELSE kept || separator || value END $$;
CREATE AGGREGATE group_concat(text, text) (SFUNC = group_concat_step, STYPE = text);
CREATE FUNCTION json(value text) RETURNS jsonb LANGUAGE sql IMMUTABLE AS $$ SELECT value::jsonb $$;
CREATE FUNCTION json_set(document text, path text, value jsonb) RETURNS text LANGUAGE sql IMMUTABLE AS
  $$ SELECT jsonb_set(document::jsonb, ARRAY[substr(path, 3)], value)::text $$;
)sql";

struct Finish {
  void operator()(PGconn* connection) const { PQfinish(connection); }
};

// Sends the whole script in one PQexec call. The error text comes from the connection, so it can
// still be read after the result is freed. json_set drops the first two characters of a path, so
// "$.gold" names the field gold.
void giveSqliteFunctions(const std::string& url) {
  const std::unique_ptr<PGconn, Finish> connection(PQconnectdb(url.c_str()));
  PGresult* result = PQexec(connection.get(), SQLITE_FUNCTIONS);
  const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
  PQclear(result);
  if (!ok)
    throw std::runtime_error(std::string("Cannot prepare the test database: ") + PQerrorMessage(connection.get()));
}

}  // namespace

bool testsUsePostgres() {
  const char* choice = std::getenv("GLOOMWARD_TEST_DATABASE");
  // An empty value counts as unset.
  const char* shared = std::getenv("GLOOMWARD_TEST_POSTGRES");
  return (choice != nullptr && std::string(choice) == "postgresql") || (shared != nullptr && *shared != '\0');
}

std::string postgresDatabaseOf(const std::filesystem::path& dataFolder) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::string> databases;
  // Held through the creation too, so two threads asking for one folder cannot make two databases.
  const std::lock_guard lock(mutex);
  // Accepts a folder that does not exist yet and brings different spellings of a path to one key.
  const auto folder = std::filesystem::weakly_canonical(dataFolder);
  if (const auto found = databases.find(folder); found != databases.end()) return found->second;
  const std::string url = TestPostgres::shared().newDatabase();
  giveSqliteFunctions(url);
  // Stored last: if loading the functions throws, the folder stays unknown and the next call
  // starts with a new database.
  databases.emplace(folder, url);
  return url;
}

}  // namespace gloomward::test
