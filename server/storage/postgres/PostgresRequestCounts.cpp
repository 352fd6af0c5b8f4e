// Requests counted against their limits.
#include <algorithm>

#include "server/storage/postgres/PostgresStore.h"
#include "server/storage/postgres/PostgresTransaction.h"

namespace gloomward::server {

std::optional<RequestRefusal> PostgresStore::countRequest(const std::vector<RequestLimit>& limits, int64_t nowMs) {
  // Each key counted is locked for the transaction, so two counts never both see room for one;
  // always in one order, so two counts of the same keys never wait for each other in a ring.
  std::vector<std::string> keys;
  for (const auto& limit : limits) keys.push_back(limit.kind + "\n" + limit.key);
  std::sort(keys.begin(), keys.end());
  auto& session = connection();
  std::optional<RequestRefusal> refusal;
  inTransaction(session, [&] {
    refusal.reset();
    for (const auto& key : keys) session.run("SELECT pg_advisory_xact_lock(hashtextextended($1, 0))", {key});
    for (size_t i = 0; i < limits.size(); ++i) {
      const RequestLimit& limit = limits[i];
      session.run("DELETE FROM request_counts WHERE kind = $1 AND at_ms <= $2", {limit.kind, nowMs - limit.windowMs});
      // The oldest request that must leave the window before one more fits.
      const auto oldest = session.run(
          "SELECT at_ms FROM request_counts WHERE kind = $1 AND key = $2 ORDER BY at_ms DESC LIMIT 1 OFFSET $3",
          {limit.kind, limit.key, int64_t{limit.limit - 1}});
      if (!oldest.empty()) {
        refusal = RequestRefusal{i, oldest.integer(0, 0) + limit.windowMs - nowMs};
        return;
      }
    }
    for (const auto& limit : limits) {
      session.run("INSERT INTO request_counts (kind, key, at_ms) VALUES ($1, $2, $3)", {limit.kind, limit.key, nowMs});
    }
  });
  return refusal;
}

}  // namespace gloomward::server
