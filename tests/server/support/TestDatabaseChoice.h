#pragma once

#include <filesystem>
#include <string>

namespace gloomward::test {

// Where the real servers a test program starts keep their players: the SQLite file in their data
// folder, or, with GLOOMWARD_TEST_DATABASE=postgresql or GLOOMWARD_TEST_POSTGRES set (see
// TestPostgres.h; ctest runs the endpoint tests both ways), a database of the test PostgreSQL,
// one per data folder.
bool testsUsePostgres();

// The postgresql:// URL of the data folder's database, made on its first use. Its tests may write
// rows with the few SQLite functions they use (group_concat, json_set, json), which it is given.
std::string postgresDatabaseOf(const std::filesystem::path& dataFolder);

}  // namespace gloomward::test
