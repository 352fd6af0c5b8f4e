// Requests counted against their limits.
#include "server/storage/sqlite/SqliteStatement.h"
#include "server/storage/sqlite/SqliteStore.h"
#include "server/storage/sqlite/SqliteTransaction.h"

namespace gloomward::server {

std::optional<RequestRefusal> SqliteStore::countRequest(const std::vector<RequestLimit>& limits, int64_t nowMs) {
  auto& connection = connections_.local();
  // The write lock is taken first, so two counts never both see room for one.
  SqliteTransaction transaction(connection);
  for (size_t i = 0; i < limits.size(); ++i) {
    const RequestLimit& limit = limits[i];
    SqliteStatement(connection, "DELETE FROM request_counts WHERE kind = ?1 AND at_ms <= ?2")
        .bind(1, limit.kind)
        .bind(2, nowMs - limit.windowMs)
        .run();
    // The oldest request that must leave the window before one more fits.
    SqliteStatement oldest(connection,
                           "SELECT at_ms FROM request_counts WHERE kind = ?1 AND key = ?2 "
                           "ORDER BY at_ms DESC LIMIT 1 OFFSET ?3");
    oldest.bind(1, limit.kind).bind(2, limit.key).bind(3, int64_t{limit.limit - 1});
    if (oldest.step()) return RequestRefusal{i, oldest.integer(0) + limit.windowMs - nowMs};
  }
  for (const auto& limit : limits) {
    SqliteStatement(connection, "INSERT INTO request_counts (kind, key, at_ms) VALUES (?1, ?2, ?3)")
        .bind(1, limit.kind)
        .bind(2, limit.key)
        .bind(3, nowMs)
        .run();
  }
  transaction.commit();
  return std::nullopt;
}

}  // namespace gloomward::server
