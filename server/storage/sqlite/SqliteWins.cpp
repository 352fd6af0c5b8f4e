// Granting a won fight: the kill, the open fight and the character's change in one transaction.
#include "server/storage/sqlite/SqliteStatement.h"
#include "server/storage/sqlite/SqliteStore.h"

namespace gloomward::server {
namespace {

// Leaves the transaction without committing, carrying what was missing.
struct WinRefused {
  WinGrant grant;
};

// Empty when this character has no row for the hash. A NULL killed_ms becomes an empty killedMs,
// which claimWin takes as not yet killed.
std::optional<ServedMonster> servedMonster(SqliteConnection& connection, const std::string& characterId,
                                           const std::string& hash) {
  SqliteStatement query(connection,
                        "SELECT monster, expires_ms, killed_ms FROM served_monsters "
                        "WHERE character_id = ?1 AND hash = ?2");
  query.bind(1, characterId).bind(2, hash);
  if (!query.step()) return std::nullopt;
  ServedMonster served{static_cast<int32_t>(query.integer(0)), query.integer(1), std::nullopt};
  if (!query.isNull(2)) served.killedMs = query.integer(2);
  return served;
}

// Does the checks that only read first, then uses up the open fight and marks the kill. Needs the
// caller's transaction around it, since those two writes must stand or fall together with the
// character's change.
WinGrant claimWin(SqliteConnection& connection, const std::string& characterId, const WonFight& won) {
  const auto served = servedMonster(connection, characterId, won.hash);
  if (!served || served->monsterId != won.monsterId) return WinGrant::NotServed;
  if (served->killedMs) return WinGrant::AlreadyKilled;
  // The grace lets a win arrive a little late: with expiresMs 10000 and graceMs 5000 it is still
  // taken at 14999 and is Gone at 15000.
  if (served->expiresMs <= won.nowMs - won.graceMs) return WinGrant::Gone;
  // Several open fights may match, so the subquery picks the lowest id and one win uses up one
  // fight.
  SqliteStatement take(
      connection,
      "DELETE FROM pending_fights WHERE id = (SELECT id FROM pending_fights WHERE character_id = ?1 "
      "AND monster_hash = ?2 AND monster_id = ?3 AND difficult = ?4 AND seed = ?5 ORDER BY id LIMIT 1) "
      "RETURNING 1");
  take.bind(1, characterId)
      .bind(2, won.hash)
      .bind(3, int64_t{won.monsterId})
      .bind(4, int64_t{won.difficult})
      .bind(5, static_cast<int64_t>(won.seed));
  const bool taken = take.step();
  take.run();
  if (!taken) return WinGrant::NoOpenFight;
  // From here on, a second claim for the same monster answers AlreadyKilled.
  SqliteStatement(connection, "UPDATE served_monsters SET killed_ms = ?3 WHERE character_id = ?1 AND hash = ?2")
      .bind(1, characterId)
      .bind(2, won.hash)
      .bind(3, won.nowMs)
      .run();
  return WinGrant::Granted;
}

}  // namespace

// The claim runs after the character's write, so a refusal has to undo that write. Throwing
// WinRefused leaves the transaction uncommitted, which rolls it back, and the reason is picked up
// here as the answer.
WinGrant SqliteStore::changeCharacterWinningFight(int64_t accountId, const WonFight& won,
                                                  const std::function<void(StoredCharacter&)>& change) {
  try {
    const auto changed =
        changeCharacterWith(accountId, change, [&](SqliteConnection& connection, const std::string& characterId) {
          const WinGrant grant = claimWin(connection, characterId, won);
          if (grant != WinGrant::Granted) throw WinRefused{grant};
        });
    return changed ? WinGrant::Granted : WinGrant::NoCharacter;
  } catch (const WinRefused& refused) {
    return refused.grant;
  }
}

std::optional<ServedMonster> SqliteStore::findServedMonster(const std::string& characterId, const std::string& hash) {
  return servedMonster(connections_.local(), characterId, hash);
}

}  // namespace gloomward::server
