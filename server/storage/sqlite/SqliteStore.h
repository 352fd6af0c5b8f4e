#pragma once

#include <filesystem>

#include "server/storage/ParsedCharacters.h"
#include "server/storage/Store.h"
#include "server/storage/sqlite/SqliteConnectionPool.h"

namespace gloomward::server {

class SqliteStatement;

// The Store in one SQLite file, safe to use from many threads at once: each thread has its own
// connection, readers never wait and writers take turns. Records and inventories are kept as
// JSON documents in the wire form; what must be unique or searched is kept in columns beside
// them.
class SqliteStore : public Store {
 public:
  // Opens or creates the database file and brings its schema up to date.
  explicit SqliteStore(const std::filesystem::path& file);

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
  // A character's columns (id, version, record, inventory, war_horns) as read from a row: its parsed copy
  // when the version is one already parsed, else its stored text, parsed once the statement is
  // done so that no read stays open meanwhile.
  struct CharacterRead {
    std::string id;
    int64_t version = 0;
    std::shared_ptr<const StoredCharacter> parsed;
    std::string record;
    std::string inventory;
    int32_t warHorns = 0;
  };
  CharacterRead readCharacterColumns(const SqliteStatement& row, int firstColumn) const;
  // changeCharacterOfAccount with `alsoWrite` run in the transaction after the character's write,
  // given the character's id.
  std::optional<StoredCharacter> changeCharacterWith(
      int64_t accountId, const std::function<void(StoredCharacter&)>& change,
      const std::function<void(SqliteConnection&, const std::string& characterId)>& alsoWrite);
  StoredCharacter character(const CharacterRead& read);
  // The character of the first row `sql` finds with ?1 = `key`.
  template <typename Key>
  std::optional<StoredCharacter> findCharacterWhere(const char* sql, const Key& key);

  SqliteConnectionPool connections_;
  ParsedCharacters parsed_;
};

}  // namespace gloomward::server
