#pragma once

#include <string>

#include "server/storage/ParsedCharacters.h"
#include "server/storage/PerThreadConnections.h"
#include "server/storage/Store.h"
#include "server/storage/postgres/PostgresConnection.h"

namespace gloomward::server {

// The Store in a PostgreSQL database that any number of server processes share. Each thread
// has its own session; a read-change-write locks the rows it reads, so no other request, of
// this process or another, interleaves. Records and inventories are kept as JSON documents in
// the wire form, as the SQLite store keeps them; what must be unique or searched is kept in
// columns beside them.
class PostgresStore : public Store {
 public:
  // Connects to the database the URL names (postgresql://USER[:PASSWORD]@HOST[:PORT]/NAME[?...])
  // and brings its schema up to date. Every session serving requests has `timeouts`. Throws
  // StoreError when it cannot.
  explicit PostgresStore(std::string url, PostgresTimeouts timeouts = {});

  int64_t createAccount(const std::string& email, const std::string& passwordHash,
                        const std::optional<StoredCharacter>& character) override;
  std::optional<Account> findAccountByEmail(const std::string& email) override;
  Account findOrCreateAccount(const std::string& email, bool& created) override;
  std::optional<std::string> tokenGenerationOf(int64_t accountId) override;
  std::optional<AccountCharacter> findAccountCharacter(int64_t accountId) override;
  void renewTokenGeneration(int64_t accountId) override;
  void setPasswordHash(int64_t accountId, const std::string& passwordHash) override;
  bool replacePasswordHash(int64_t accountId, const std::string& expected, const std::string& replacement) override;
  void replaceVerificationCode(int64_t accountId, const std::string& codeHash, int64_t expiresMs) override;
  bool useVerificationCode(int64_t accountId, const std::string& codeHash, int64_t nowMs, int maxWrongTries) override;
  std::optional<RequestRefusal> countRequest(const std::vector<RequestLimit>& limits, int64_t nowMs) override;
  bool removeAccount(const std::string& email) override;

  CharacterCreation createCharacter(int64_t accountId, const StoredCharacter& character) override;
  std::optional<StoredCharacter> findCharacterOfAccount(int64_t accountId) override;
  std::optional<StoredCharacter> findCharacter(const std::string& characterId) override;
  std::optional<StoredCharacter> changeCharacterOfAccount(int64_t accountId,
                                                          const std::function<void(StoredCharacter&)>& change) override;
  std::optional<StoredCharacter> changeCharacterOpeningFight(int64_t accountId,
                                                             const std::function<void(StoredCharacter&)>& change,
                                                             const PendingFight& fight, size_t kept) override;
  WinGrant changeCharacterWinningFight(int64_t accountId, const WonFight& won,
                                       const std::function<void(StoredCharacter&)>& change) override;
  std::optional<ServedMonster> findServedMonster(const std::string& characterId, const std::string& hash) override;
  std::vector<PendingFight> pendingFightsOf(const std::string& characterId) override;
  std::optional<int32_t> lastSeasonTrophiesOfAccount(int64_t accountId) override;

  std::vector<FriendEntry> friendsOf(const std::string& characterId) override;
  std::vector<StoredNegotiation> negotiationsOf(const std::string& characterId) override;

  std::vector<Monster> serveMonsters(const std::string& characterId, const std::string& quadrantId,
                                     const std::vector<MonsterOffer>& offers, int64_t nowMs) override;
  bool summonWarHornMonsters(int64_t accountId, const std::string& quadrantId,
                             const std::vector<MonsterOffer>& monsters) override;

 private:
  // The calling thread's session, connected again first when it was lost.
  PostgresConnection& connection();
  // The character in the columns (id, version, record, inventory, war_horns) from
  // `firstColumn` of the row: its parsed copy when that version was parsed already.
  StoredCharacter character(const PostgresResult& result, int row, int firstColumn);
  // changeCharacterOfAccount with `alsoWrite` run in the transaction after the character's
  // write, given the character's id.
  std::optional<StoredCharacter> changeCharacterWith(
      int64_t accountId, const std::function<void(StoredCharacter&)>& change,
      const std::function<void(PostgresConnection&, const std::string& characterId)>& alsoWrite);

  PerThreadConnections<PostgresConnection> connections_;
  ParsedCharacters parsed_;
};

}  // namespace gloomward::server
