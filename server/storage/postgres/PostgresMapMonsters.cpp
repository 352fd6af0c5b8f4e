// The map monsters each character was sent, killed and summoned.
#include <set>

#include "model/Json.h"
#include "server/storage/StoredJson.h"
#include "server/storage/postgres/PostgresStore.h"
#include "server/storage/postgres/PostgresTransaction.h"

namespace gloomward::server {
namespace {

constexpr int64_t FORGET_AFTER_MS = 60 * 60'000;  // a win reported this late is refused anyway

// Where the insert meets a row already kept, that row stays as it is, killed_ms included, so
// sending a monster again does not bring it back to life. An empty `summoned` is stored as NULL,
// which is how serveMonsters() tells a plain offer from a war-horn monster.
void keepServed(PostgresConnection& session, const std::string& characterId, const std::string& quadrantId,
                const MonsterOffer& offer, const std::string& summoned) {
  session.run(
      "INSERT INTO served_monsters (character_id, hash, quadrant_id, monster, expires_ms, summoned) "
      "VALUES ($1, $2, $3, $4, $5, NULLIF($6, '')) ON CONFLICT DO NOTHING",
      {characterId, offer.record.id, quadrantId, int64_t{offer.record.monster}, offer.expiresMs, summoned});
}

}  // namespace

std::vector<Monster> PostgresStore::serveMonsters(const std::string& characterId, const std::string& quadrantId,
                                                  const std::vector<MonsterOffer>& offers, int64_t nowMs) {
  auto& session = connection();
  std::vector<Monster> sent;
  inTransaction(session, [&] {
    // Starts the list afresh, so a body run again after a conflict does not send monsters twice.
    sent.clear();
    session.run("DELETE FROM served_monsters WHERE character_id = $1 AND expires_ms < $2",
                {characterId, nowMs - FORGET_AFTER_MS});
    for (const auto& offer : offers) keepServed(session, characterId, quadrantId, offer, "");
    // Fetches two kinds of row: killed ones, which filter the offers below, and living summoned
    // ones, which are sent from their stored JSON. Living plain offers are left out because the
    // caller's list already holds them.
    const auto found = session.run(
        "SELECT hash, killed_ms IS NOT NULL, summoned, expires_ms FROM served_monsters "
        "WHERE character_id = $1 AND quadrant_id = $2 AND (killed_ms IS NOT NULL OR "
        "(summoned IS NOT NULL AND expires_ms > $3)) ORDER BY ordinal",
        {characterId, quadrantId, nowMs});
    std::set<std::string> killed;
    std::vector<Monster> summoned;
    for (int row = 0; row < found.rows(); ++row) {
      if (found.text(row, 1) == "t") {
        killed.insert(found.text(row, 0));
      } else {
        Monster monster = fromStoredJson<Monster>(found.text(row, 2), "war-horn monster");
        // The stored record's lifetime dates from the summoning, so it is worked out again: with
        // expires_ms 90,000 and nowMs 60,000 it becomes 30,000. The query's expires_ms > $3 keeps
        // it above 0.
        monster.lifetime = found.integer(row, 3) - nowMs;
        summoned.push_back(std::move(monster));
      }
    }
    for (const auto& offer : offers)
      if (!killed.contains(offer.record.id)) sent.push_back(offer.record);
    for (auto& monster : summoned) sent.push_back(std::move(monster));
  });
  return sent;
}

bool PostgresStore::summonWarHornMonsters(int64_t accountId, const std::string& quadrantId,
                                          const std::vector<MonsterOffer>& monsters) {
  auto& session = connection();
  bool summoned = false;
  inTransaction(session, [&] {
    // The row's lock makes a second summon wait and then find no horn left.
    const auto taken = session.run(
        "UPDATE characters SET war_horns = war_horns - 1 WHERE account_id = $1 AND war_horns > 0 RETURNING id",
        {accountId});
    // No row comes back when the account has no character or no horn left; both answer false.
    summoned = !taken.empty();
    if (!summoned) return;
    for (const auto& monster : monsters)
      keepServed(session, taken.text(0, 0), quadrantId, monster, Json(monster.record).dump());
  });
  return summoned;
}

}  // namespace gloomward::server
