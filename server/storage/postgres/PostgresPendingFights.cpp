/*
 * Keeps the fights a character has opened and reads them back. A new fight is written by a
 * callback given to changeCharacterWith, so it shares the transaction of the character's change,
 * and older fights are trimmed in the same step.
 */
#include "server/storage/postgres/PostgresStore.h"

namespace gloomward::server {

std::optional<StoredCharacter> PostgresStore::changeCharacterOpeningFight(
    int64_t accountId, const std::function<void(StoredCharacter&)>& change, const PendingFight& fight, size_t kept) {
  return changeCharacterWith(accountId, change, [&](PostgresConnection& session, const std::string& characterId) {
    session.run(
        "INSERT INTO pending_fights (character_id, monster_hash, monster_id, difficult, opened_ms, seed) "
        "VALUES ($1, $2, $3, $4, $5, $6)",
        // The column is a signed 64-bit number: the seed's bits go in as they are.
        {characterId, fight.fight.monsterHash, int64_t{fight.fight.monsterId}, int64_t{fight.fight.difficult},
         fight.openedMs, static_cast<int64_t>(fight.seed)});
    // Runs after the insert so that the new fight counts among those kept: with `kept` 3 and ids 4
    // to 7, only 4 goes. A `kept` of 0 would remove the new fight too.
    session.run(
        "DELETE FROM pending_fights WHERE character_id = $1 AND id NOT IN "
        "(SELECT id FROM pending_fights WHERE character_id = $1 ORDER BY id DESC LIMIT $2)",
        {characterId, static_cast<int64_t>(kept)});
  });
}

std::vector<PendingFight> PostgresStore::pendingFightsOf(const std::string& characterId) {
  const auto found = connection().run(
      "SELECT monster_hash, monster_id, difficult, opened_ms, seed FROM pending_fights WHERE character_id = $1 "
      "ORDER BY id",
      {characterId});
  std::vector<PendingFight> fights;
  fights.reserve(found.rows());
  for (int row = 0; row < found.rows(); ++row) {
    // The cast back to unsigned restores the seed's bits: a seed of 2^64 - 1 is stored as -1 and
    // read as 2^64 - 1 again.
    fights.push_back(
        {{found.text(row, 0), static_cast<int32_t>(found.integer(row, 1)), static_cast<int32_t>(found.integer(row, 2))},
         found.integer(row, 3),
         static_cast<uint64_t>(found.integer(row, 4))});
  }
  return fights;
}

}  // namespace gloomward::server
