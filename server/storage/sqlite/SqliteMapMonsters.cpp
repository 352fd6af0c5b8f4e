// The map monsters each character was sent, killed and summoned.
#include <set>

#include "model/Json.h"
#include "server/storage/sqlite/SqliteStatement.h"
#include "server/storage/sqlite/SqliteStore.h"
#include "server/storage/sqlite/SqliteTransaction.h"

namespace gloomward::server {
namespace {

// One hour, counted from a monster's expiry, not from when it was served.
constexpr int64_t FORGET_AFTER_MS = 60 * 60'000;  // a win reported this late is refused anyway

// An empty `summoned` is stored as NULL, which marks an ordinary map monster; a war-horn monster
// carries its JSON there. On a conflict the row already held stays as it is, so offering a monster
// again neither revives a killed one nor moves its expiry.
void keepServed(SqliteConnection& connection, const std::string& characterId, const std::string& quadrantId,
                const MonsterOffer& offer, const std::string& summoned) {
  SqliteStatement insert(connection,
                         "INSERT INTO served_monsters (character_id, hash, quadrant_id, monster, expires_ms, summoned) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, NULLIF(?6, '')) ON CONFLICT DO NOTHING");
  insert.bind(1, characterId)
      .bind(2, offer.record.id)
      .bind(3, quadrantId)
      .bind(4, int64_t{offer.record.monster})
      .bind(5, offer.expiresMs)
      .bind(6, summoned);
  insert.run();
}

}  // namespace

std::vector<Monster> SqliteStore::serveMonsters(const std::string& characterId, const std::string& quadrantId,
                                                const std::vector<MonsterOffer>& offers, int64_t nowMs) {
  auto& connection = connections_.local();
  SqliteTransaction transaction(connection);
  // With `nowMs` at 10,000,000, rows that expired before 6,400,000 go.
  SqliteStatement(connection, "DELETE FROM served_monsters WHERE character_id = ?1 AND expires_ms < ?2")
      .bind(1, characterId)
      .bind(2, nowMs - FORGET_AFTER_MS)
      .run();
  for (const auto& offer : offers) keepServed(connection, characterId, quadrantId, offer, "");

  std::set<std::string> killed;
  std::vector<Monster> sent;
  {
    // Killed rows come back whatever their expiry, summoned ones only while they last. The scope
    // closes the read before the commit.
    SqliteStatement query(connection,
                          "SELECT hash, killed_ms IS NOT NULL, summoned, expires_ms FROM served_monsters "
                          "WHERE character_id = ?1 AND quadrant_id = ?2 AND (killed_ms IS NOT NULL OR "
                          "(summoned IS NOT NULL AND expires_ms > ?3)) ORDER BY rowid");
    query.bind(1, characterId).bind(2, quadrantId).bind(3, nowMs);
    std::vector<std::pair<std::string, int64_t>> summoned;
    while (query.step()) {
      // Tested first, so a summoned monster that was killed is not sent again.
      if (query.integer(1) != 0) {
        killed.insert(query.text(0));
      } else {
        summoned.emplace_back(query.text(2), query.integer(3));
      }
    }
    for (const auto& offer : offers)
      if (!killed.count(offer.record.id)) sent.push_back(offer.record);
    for (const auto& [text, expiresMs] : summoned) {
      Monster monster;
      try {
        monster = Json::parse(text).get<Monster>();
      } catch (const nlohmann::json::exception& error) {
        throw StoreError(std::string("A stored war-horn monster does not parse: ") + error.what());
      }
      // The stored lifetime is replaced by the time left: expiry 500,000 at 380,000 gives 120,000.
      // The query's expiry test keeps it above zero.
      monster.lifetime = expiresMs - nowMs;
      sent.push_back(std::move(monster));
    }
  }
  transaction.commit();
  return sent;
}

bool SqliteStore::summonWarHornMonsters(int64_t accountId, const std::string& quadrantId,
                                        const std::vector<MonsterOffer>& monsters) {
  auto& connection = connections_.local();
  SqliteTransaction transaction(connection);
  // The condition and the decrement are one statement, so the count cannot fall below zero; no row
  // comes back when the account has no character or no horns left.
  SqliteStatement take(connection,
                       "UPDATE characters SET war_horns = war_horns - 1 WHERE account_id = ?1 AND war_horns > 0 "
                       "RETURNING id");
  take.bind(1, accountId);
  if (!take.step()) return false;
  const std::string characterId = take.text(0);
  // The id is copied before this steps past the row; finishing the statement lets the transaction
  // commit.
  take.run();
  for (const auto& monster : monsters)
    keepServed(connection, characterId, quadrantId, monster, Json(monster.record).dump());
  transaction.commit();
  return true;
}

}  // namespace gloomward::server
