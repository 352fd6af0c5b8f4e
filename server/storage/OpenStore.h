#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/storage/Store.h"
#include "server/storage/postgres/PostgresTimeouts.h"

namespace gloomward::server {

// The store the database setting names: a PostgreSQL URL (see isPostgresUrl), or empty for the
// SQLite file. Its schema is brought up to date; the log says which database it is, without a
// password. PostgreSQL sessions have `timeouts`. Throws StoreError when it cannot be opened.
std::unique_ptr<Store> openStore(const std::string& database, const std::filesystem::path& sqliteFile,
                                 PostgresTimeouts timeouts);

}  // namespace gloomward::server
