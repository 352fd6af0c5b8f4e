/*
 * Keeps a bounded list of opened fights for each character. A fight is written through
 * changeCharacterWith(), in the same transaction as the change to the character, so neither is
 * stored without the other.
 */
#include "server/storage/sqlite/SqliteStatement.h"
#include "server/storage/sqlite/SqliteStore.h"

namespace gloomward::server {

std::optional<StoredCharacter> SqliteStore::changeCharacterOpeningFight(
    int64_t accountId, const std::function<void(StoredCharacter&)>& change, const PendingFight& fight, size_t kept) {
  // Answers nullopt, with no fight stored, when the account has no character.
  return changeCharacterWith(accountId, change, [&](SqliteConnection& connection, const std::string& characterId) {
    SqliteStatement(connection,
                    "INSERT INTO pending_fights (character_id, monster_hash, monster_id, difficult, opened_ms, seed) "
                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        .bind(1, characterId)
        .bind(2, fight.fight.monsterHash)
        .bind(3, int64_t{fight.fight.monsterId})
        .bind(4, int64_t{fight.fight.difficult})
        .bind(5, fight.openedMs)
        // SQLite keeps signed 64-bit integers: the seed's bits go in as they are.
        .bind(6, static_cast<int64_t>(fight.seed))
        .run();
    // Runs after the insert so the new fight counts towards `kept`: with 2 kept and ids 5, 7 and
    // 9, row 5 goes. A `kept` of 0 would remove them all.
    SqliteStatement(connection,
                    "DELETE FROM pending_fights WHERE character_id = ?1 AND id NOT IN "
                    "(SELECT id FROM pending_fights WHERE character_id = ?1 ORDER BY id DESC LIMIT ?2)")
        .bind(1, characterId)
        .bind(2, static_cast<int64_t>(kept))
        .run();
  });
}

std::vector<PendingFight> SqliteStore::pendingFightsOf(const std::string& characterId) {
  SqliteStatement query(connections_.local(),
                        "SELECT monster_hash, monster_id, difficult, opened_ms, seed FROM pending_fights "
                        "WHERE character_id = ?1 ORDER BY id");
  query.bind(1, characterId);
  std::vector<PendingFight> fights;
  while (query.step()) {
    // The cast undoes the one made on writing: a seed of 2^64 - 1 is stored as -1 and comes back
    // whole.
    fights.push_back({{query.text(0), static_cast<int32_t>(query.integer(1)), static_cast<int32_t>(query.integer(2))},
                      query.integer(3),
                      static_cast<uint64_t>(query.integer(4))});
  }
  return fights;
}

}  // namespace gloomward::server
