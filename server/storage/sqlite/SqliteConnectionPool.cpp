/*
 * Builds connections to one file that share a write mutex; `writers_` must be declared before
 * `connections_`, whose factory copies it.
 */
#include "server/storage/sqlite/SqliteConnectionPool.h"

namespace gloomward::server {

SqliteConnectionPool::SqliteConnectionPool(std::filesystem::path file)
    : connections_(
          [file = std::move(file), writers = writers_] { return std::make_unique<SqliteConnection>(file, writers); }) {
  local();
}

}  // namespace gloomward::server
