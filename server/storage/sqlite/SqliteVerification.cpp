// The accounts' device passwords and verification codes.
#include <sodium.h>

#include "server/storage/StoredJson.h"
#include "server/storage/sqlite/SqliteStatement.h"
#include "server/storage/sqlite/SqliteStore.h"
#include "server/storage/sqlite/SqliteTransaction.h"
#include "server/util/Clock.h"

namespace gloomward::server {

// Inserts first and reads back afterwards, in one write transaction, so two requests for the same
// new email end up with one account between them. An email already known keeps its row as it was,
// password hash and token generation included.
Account SqliteStore::findOrCreateAccount(const std::string& email, bool& created) {
  auto& connection = connections_.local();
  SqliteTransaction transaction(connection);
  SqliteStatement insert(connection,
                         "INSERT INTO accounts (email, password_hash, created_ms, token_generation) "
                         "VALUES (?1, '', ?2, ?3) ON CONFLICT (email) DO NOTHING RETURNING id");
  insert.bind(1, email).bind(2, unixMillisNow()).bind(3, newTokenGeneration());
  // ON CONFLICT DO NOTHING returns no row for an email already taken, so a row here means this
  // call made the account.
  created = insert.step();
  insert.run();
  SqliteStatement query(connection, "SELECT id, email, password_hash, token_generation FROM accounts WHERE email = ?1");
  query.bind(1, email);
  if (!query.step()) throw StoreError("The account " + email + " vanished while it was being made");
  Account account{query.integer(0), query.text(1), query.text(2), query.text(3)};
  query.run();
  transaction.commit();
  return account;
}

void SqliteStore::setPasswordHash(int64_t accountId, const std::string& passwordHash) {
  auto& connection = connections_.local();
  SqliteTransaction transaction(connection);
  SqliteStatement(connection, "UPDATE accounts SET password_hash = ?2 WHERE id = ?1")
      .bind(1, accountId)
      .bind(2, passwordHash)
      .run();
  transaction.commit();
}

// A compare-and-swap: the row changes only while it still holds `expected`, so a hash set
// meanwhile by another request is not overwritten. Answers false in that case and for an unknown
// account alike.
bool SqliteStore::replacePasswordHash(int64_t accountId, const std::string& expected, const std::string& replacement) {
  auto& connection = connections_.local();
  SqliteTransaction transaction(connection);
  SqliteStatement update(connection,
                         "UPDATE accounts SET password_hash = ?3 WHERE id = ?1 AND password_hash = ?2 RETURNING id");
  update.bind(1, accountId).bind(2, expected).bind(3, replacement);
  const bool replaced = update.step();
  update.run();
  transaction.commit();
  return replaced;
}

// Keeps one code per account: a new one overwrites the old, which stops working at once, and
// starts again from zero wrong tries.
void SqliteStore::replaceVerificationCode(int64_t accountId, const std::string& codeHash, int64_t expiresMs) {
  auto& connection = connections_.local();
  SqliteTransaction transaction(connection);
  SqliteStatement upsert(connection,
                         "INSERT INTO verification_codes (account_id, code_hash, expires_ms, wrong_tries) "
                         "VALUES (?1, ?2, ?3, 0) ON CONFLICT (account_id) DO UPDATE SET "
                         "code_hash = excluded.code_hash, expires_ms = excluded.expires_ms, wrong_tries = 0");
  upsert.bind(1, accountId).bind(2, codeHash).bind(3, expiresMs);
  upsert.run();
  transaction.commit();
}

bool SqliteStore::useVerificationCode(int64_t accountId, const std::string& codeHash, int64_t nowMs,
                                      int maxWrongTries) {
  auto& connection = connections_.local();
  SqliteTransaction transaction(connection);
  SqliteStatement query(connection,
                        "SELECT code_hash, expires_ms, wrong_tries FROM verification_codes WHERE account_id = ?1");
  query.bind(1, accountId);
  if (!query.step()) return false;
  const std::string kept = query.text(0);
  // The very millisecond of expiry already counts as expired.
  const bool expired = query.integer(1) <= nowMs;
  // Counts this try as if it were wrong; the number is stored only when the code stays.
  const int64_t wrongTries = query.integer(2) + 1;
  // sodium_memcmp takes the same time wherever the bytes differ, but reads one length from both
  // sides, so the sizes must be equal first.
  const bool matches = kept.size() == codeHash.size() && sodium_memcmp(kept.data(), codeHash.data(), kept.size()) == 0;
  query.run();

  const bool accepted = matches && !expired;
  // A code goes once it is used, expired or out of tries. With maxWrongTries 3 and 2 stored,
  // another mismatch makes 3 and deletes it, so even the right code fails afterwards.
  if (accepted || expired || wrongTries >= maxWrongTries) {
    SqliteStatement(connection, "DELETE FROM verification_codes WHERE account_id = ?1").bind(1, accountId).run();
  } else {
    SqliteStatement(connection, "UPDATE verification_codes SET wrong_tries = ?2 WHERE account_id = ?1")
        .bind(1, accountId)
        .bind(2, wrongTries)
        .run();
  }
  // A refusal is committed too, or the raised count would roll back and wrong tries would never
  // add up.
  transaction.commit();
  return accepted;
}

}  // namespace gloomward::server
