// The accounts' device passwords and verification codes.
#include <sodium.h>

#include "server/storage/StoredJson.h"
#include "server/storage/postgres/PostgresStore.h"
#include "server/storage/postgres/PostgresTransaction.h"
#include "server/util/Clock.h"

namespace gloomward::server {

Account PostgresStore::findOrCreateAccount(const std::string& email, bool& created) {
  auto& session = connection();
  // Of two requests at once for one address, the second's insert waits for the first and
  // does nothing; the read after it, a statement of its own, sees the first one's account.
  created = !session
                 .run(
                     "INSERT INTO accounts (email, password_hash, created_ms, token_generation) "
                     "VALUES ($1, '', $2, $3) ON CONFLICT (lower(email)) DO NOTHING RETURNING id",
                     {email, unixMillisNow(), newTokenGeneration()})
                 .empty();
  const auto found = findAccountByEmail(email);
  if (!found) throw StoreError("The account " + email + " vanished while it was being made");
  return *found;
}

void PostgresStore::setPasswordHash(int64_t accountId, const std::string& passwordHash) {
  connection().run("UPDATE accounts SET password_hash = $2 WHERE id = $1", {accountId, passwordHash});
}

bool PostgresStore::replacePasswordHash(int64_t accountId, const std::string& expected,
                                        const std::string& replacement) {
  return !connection()
              .run("UPDATE accounts SET password_hash = $3 WHERE id = $1 AND password_hash = $2 RETURNING id",
                   {accountId, expected, replacement})
              .empty();
}

void PostgresStore::replaceVerificationCode(int64_t accountId, const std::string& codeHash, int64_t expiresMs) {
  connection().run(
      "INSERT INTO verification_codes (account_id, code_hash, expires_ms, wrong_tries) VALUES ($1, $2, $3, 0) "
      "ON CONFLICT (account_id) DO UPDATE SET code_hash = excluded.code_hash, expires_ms = excluded.expires_ms, "
      "wrong_tries = 0",
      {accountId, codeHash, expiresMs});
}

bool PostgresStore::useVerificationCode(int64_t accountId, const std::string& codeHash, int64_t nowMs,
                                        int maxWrongTries) {
  auto& session = connection();
  bool accepted = false;
  inTransaction(session, [&] {
    accepted = false;
    // Locked, so tries at once are each counted.
    const auto found = session.run(
        "SELECT code_hash, expires_ms, wrong_tries FROM verification_codes WHERE account_id = $1 FOR UPDATE",
        {accountId});
    if (found.empty()) return;
    const std::string kept = found.text(0, 0);
    const bool expired = found.integer(0, 1) <= nowMs;
    const int64_t wrongTries = found.integer(0, 2) + 1;
    const bool matches =
        kept.size() == codeHash.size() && sodium_memcmp(kept.data(), codeHash.data(), kept.size()) == 0;
    accepted = matches && !expired;
    if (accepted || expired || wrongTries >= maxWrongTries) {
      session.run("DELETE FROM verification_codes WHERE account_id = $1", {accountId});
    } else {
      session.run("UPDATE verification_codes SET wrong_tries = $2 WHERE account_id = $1", {accountId, wrongTries});
    }
  });
  return accepted;
}

}  // namespace gloomward::server
