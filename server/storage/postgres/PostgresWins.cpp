// Granting a won fight: the kill, the open fight and the character's change in one transaction.
#include "server/storage/postgres/PostgresStore.h"

namespace gloomward::server {
namespace {

// Leaves the transaction without committing, carrying what was missing.
struct WinRefused {
  WinGrant grant;
};

// Empty when the character has no row for this hash; killedMs stays empty while the column is
// NULL, which claimWin reads as still alive.
std::optional<ServedMonster> servedMonster(PostgresConnection& session, const std::string& characterId,
                                           const std::string& hash) {
  const auto found =
      session.run("SELECT monster, expires_ms, killed_ms FROM served_monsters WHERE character_id = $1 AND hash = $2",
                  {characterId, hash});
  if (found.empty()) return std::nullopt;
  ServedMonster served{static_cast<int32_t>(found.integer(0, 0)), found.integer(0, 1), std::nullopt};
  if (!found.isNull(0, 2)) served.killedMs = found.integer(0, 2);
  return served;
}

// Runs after the character's row is locked, so claims of one character's wins take turns.
WinGrant claimWin(PostgresConnection& session, const std::string& characterId, const WonFight& won) {
  const auto served = servedMonster(session, characterId, won.hash);
  // A known hash with another monster's id is refused just like a hash that was never served.
  if (!served || served->monsterId != won.monsterId) return WinGrant::NotServed;
  // Checked before expiry, so a repeated claim still answers AlreadyKilled once the monster's time
  // is over.
  if (served->killedMs) return WinGrant::AlreadyKilled;
  // With expiresMs 10000 and graceMs 2000, a win at 11999 passes (10000 > 9999) and one at 12000
  // is Gone.
  if (served->expiresMs <= won.nowMs - won.graceMs) return WinGrant::Gone;
  // Identical fights may be open at once; the subquery picks the lowest id so one win uses up one
  // fight. RETURNING yields a row only if something was deleted.
  const bool taken =
      !session
           .run(
               "DELETE FROM pending_fights WHERE id = (SELECT id FROM pending_fights "
               "WHERE character_id = $1 AND monster_hash = $2 AND monster_id = $3 AND difficult = $4 "
               "AND seed = $5 ORDER BY id LIMIT 1) RETURNING 1",
               {characterId, won.hash, int64_t{won.monsterId}, int64_t{won.difficult}, static_cast<int64_t>(won.seed)})
           .empty();
  if (!taken) return WinGrant::NoOpenFight;
  session.run("UPDATE served_monsters SET killed_ms = $3 WHERE character_id = $1 AND hash = $2",
              {characterId, won.hash, won.nowMs});
  return WinGrant::Granted;
}

}  // namespace

WinGrant PostgresStore::changeCharacterWinningFight(int64_t accountId, const WonFight& won,
                                                    const std::function<void(StoredCharacter&)>& change) {
  try {
    const auto changed =
        changeCharacterWith(accountId, change, [&](PostgresConnection& session, const std::string& characterId) {
          const WinGrant grant = claimWin(session, characterId, won);
          // The callback returns nothing, so the throw carries the refusal out; returning normally
          // would let the character's change stand without a claimed win.
          if (grant != WinGrant::Granted) throw WinRefused{grant};
        });
    return changed ? WinGrant::Granted : WinGrant::NoCharacter;
  } catch (const WinRefused& refused) {
    return refused.grant;
  }
}

// A separate lookup that claims nothing; claimWin reads the row again under the lock.
std::optional<ServedMonster> PostgresStore::findServedMonster(const std::string& characterId, const std::string& hash) {
  return servedMonster(connection(), characterId, hash);
}

}  // namespace gloomward::server
