#include "server/storage/postgres/PostgresStore.h"

#include "server/storage/StoredJson.h"
#include "server/storage/postgres/PostgresMigrations.h"
#include "server/storage/postgres/PostgresTransaction.h"
#include "server/util/Clock.h"

namespace gloomward::server {
namespace {

constexpr const char* CHARACTER_COLUMNS = "id, version, record, inventory, war_horns";

// Names are unique without regard to case (an index on lower(name)).
void insertCharacter(PostgresConnection& connection, int64_t accountId, const StoredCharacter& character,
                     const std::string& record, const std::string& inventory) {
  connection.run(
      "INSERT INTO characters (id, account_id, name, record, inventory, war_horns, version) "
      "VALUES ($1, $2, $3, $4, $5, $6, $7)",
      {character.record.id, accountId, character.record.nm, record, inventory, int64_t{character.warHorns},
       newRowVersion()});
}

Account accountOf(const PostgresResult& result) {
  return {result.integer(0, 0), result.text(0, 1), result.text(0, 2), result.text(0, 3)};
}

}  // namespace

PostgresStore::PostgresStore(std::string url, PostgresTimeouts timeouts)
    : connections_([url, timeouts] { return std::make_unique<PostgresConnection>(url, timeouts); }) {
  // On a session of its own, without timeouts: a start waits for another server's migrations,
  // and a migration takes as long as it takes.
  PostgresConnection migrating(url);
  migrate(migrating, postgresMigrations());
}

PostgresConnection& PostgresStore::connection() {
  PostgresConnection& local = connections_.local();
  local.reconnectWhenLost();
  return local;
}

StoredCharacter PostgresStore::character(const PostgresResult& result, int row, int firstColumn) {
  const std::string id = result.text(row, firstColumn);
  const int64_t version = result.integer(row, firstColumn + 1);
  if (const auto parsed = parsed_.find(id, version)) return *parsed;
  StoredCharacter parsed{fromStoredJson<PlayerChar>(result.text(row, firstColumn + 2), "character"),
                         fromStoredJson<Inventory>(result.text(row, firstColumn + 3), "inventory"),
                         static_cast<int32_t>(result.integer(row, firstColumn + 4))};
  parsed_.keep(id, version, parsed);
  return parsed;
}

int64_t PostgresStore::createAccount(const std::string& email, const std::string& passwordHash,
                                     const std::optional<StoredCharacter>& character) {
  std::string record;
  std::string inventory;
  if (character) {
    record = toStoredJson(character->record);
    inventory = toStoredJson(character->inventory);
  }
  auto& session = connection();
  int64_t accountId = 0;
  inTransaction(session, [&] {
    accountId = session
                    .run(
                        "INSERT INTO accounts (email, password_hash, created_ms, token_generation) "
                        "VALUES ($1, $2, $3, $4) RETURNING id",
                        {email, passwordHash, unixMillisNow(), newTokenGeneration()})
                    .integer(0, 0);
    if (character) insertCharacter(session, accountId, *character, record, inventory);
  });
  return accountId;
}

CharacterCreation PostgresStore::createCharacter(int64_t accountId, const StoredCharacter& character) {
  const std::string record = toStoredJson(character.record);
  const std::string inventory = toStoredJson(character.inventory);
  auto& session = connection();
  CharacterCreation outcome = CharacterCreation::Created;
  inTransaction(session, [&] {
    // A request making the account's character at the same moment is waited for, then seen.
    const bool inserted = !session
                               .run(
                                   "INSERT INTO characters (id, account_id, name, record, inventory, war_horns, "
                                   "version) VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT DO NOTHING RETURNING 1",
                                   {character.record.id, accountId, character.record.nm, record, inventory,
                                    int64_t{character.warHorns}, newRowVersion()})
                               .empty();
    if (inserted) {
      outcome = CharacterCreation::Created;
    } else {
      const bool hasOne = !session.run("SELECT 1 FROM characters WHERE account_id = $1", {accountId}).empty();
      outcome = hasOne ? CharacterCreation::AccountHasOne : CharacterCreation::NameTaken;
    }
  });
  return outcome;
}

std::optional<Account> PostgresStore::findAccountByEmail(const std::string& email) {
  const auto found = connection().run(
      "SELECT id, email, password_hash, token_generation FROM accounts WHERE lower(email) = lower($1)", {email});
  if (found.empty()) return std::nullopt;
  return accountOf(found);
}

std::optional<std::string> PostgresStore::tokenGenerationOf(int64_t accountId) {
  const auto found = connection().run("SELECT token_generation FROM accounts WHERE id = $1", {accountId});
  if (found.empty()) return std::nullopt;
  return found.text(0, 0);
}

std::optional<AccountCharacter> PostgresStore::findAccountCharacter(int64_t accountId) {
  const auto found = connection().run(
      "SELECT a.token_generation, c.id, c.version, c.record, c.inventory, c.war_horns FROM accounts a "
      "LEFT JOIN characters c ON c.account_id = a.id WHERE a.id = $1",
      {accountId});
  if (found.empty()) return std::nullopt;
  if (found.isNull(0, 1)) return AccountCharacter{found.text(0, 0), std::nullopt};
  return AccountCharacter{found.text(0, 0), character(found, 0, 1), found.integer(0, 2)};
}

void PostgresStore::renewTokenGeneration(int64_t accountId) {
  connection().run("UPDATE accounts SET token_generation = $2 WHERE id = $1", {accountId, newTokenGeneration()});
}

bool PostgresStore::removeAccount(const std::string& email) {
  return !connection().run("DELETE FROM accounts WHERE lower(email) = lower($1) RETURNING id", {email}).empty();
}

std::optional<StoredCharacter> PostgresStore::findCharacterOfAccount(int64_t accountId) {
  const auto found = connection().run(
      std::string("SELECT ") + CHARACTER_COLUMNS + " FROM characters WHERE account_id = $1", {accountId});
  if (found.empty()) return std::nullopt;
  return character(found, 0, 0);
}

std::optional<StoredCharacter> PostgresStore::findCharacter(const std::string& characterId) {
  const auto found =
      connection().run(std::string("SELECT ") + CHARACTER_COLUMNS + " FROM characters WHERE id = $1", {characterId});
  if (found.empty()) return std::nullopt;
  return character(found, 0, 0);
}

std::optional<StoredCharacter> PostgresStore::changeCharacterOfAccount(
    int64_t accountId, const std::function<void(StoredCharacter&)>& change) {
  return changeCharacterWith(accountId, change, {});
}

std::optional<StoredCharacter> PostgresStore::changeCharacterWith(
    int64_t accountId, const std::function<void(StoredCharacter&)>& change,
    const std::function<void(PostgresConnection&, const std::string& characterId)>& alsoWrite) {
  auto& session = connection();
  std::optional<StoredCharacter> changed;
  std::string characterId;
  int64_t version = 0;
  inTransaction(session, [&] {
    changed.reset();
    // The row stays locked to the end of the transaction: another change waits, then reads
    // what this one wrote.
    const auto found = session.run(
        std::string("SELECT ") + CHARACTER_COLUMNS + " FROM characters WHERE account_id = $1 FOR UPDATE", {accountId});
    if (found.empty()) return;
    characterId = found.text(0, 0);
    StoredCharacter next = character(found, 0, 0);
    change(next);
    version = newRowVersion();
    session.run(
        "UPDATE characters SET record = $1, inventory = $2, war_horns = $3, version = $4 WHERE id = $5",
        {toStoredJson(next.record), toStoredJson(next.inventory), int64_t{next.warHorns}, version, characterId});
    if (alsoWrite) alsoWrite(session, characterId);
    changed = std::move(next);
  });
  // Kept only once written: a failed write leaves the row, and its parsed copy, as they were.
  if (changed) parsed_.keep(characterId, version, *changed);
  return changed;
}

std::optional<int32_t> PostgresStore::lastSeasonTrophiesOfAccount(int64_t accountId) {
  const auto found = connection().run("SELECT last_season_trophies FROM characters WHERE account_id = $1", {accountId});
  if (found.empty()) return std::nullopt;
  return static_cast<int32_t>(found.integer(0, 0));
}

std::vector<FriendEntry> PostgresStore::friendsOf(const std::string& characterId) {
  const auto found = connection().run(
      "SELECT f.status, c.id, c.version, c.record, c.inventory, c.war_horns FROM friends f "
      "JOIN characters c ON c.id = f.other_id WHERE f.character_id = $1 ORDER BY f.created_ms, f.ordinal",
      {characterId});
  std::vector<FriendEntry> friends;
  friends.reserve(found.rows());
  for (int row = 0; row < found.rows(); ++row) {
    friends.push_back({static_cast<int32_t>(found.integer(row, 0)), character(found, row, 1)});
  }
  return friends;
}

std::vector<StoredNegotiation> PostgresStore::negotiationsOf(const std::string& characterId) {
  const auto found = connection().run(
      "SELECT id, slot, sender_id, receiver_id, price, open_price, status, created_ms FROM negotiations "
      "WHERE sender_id = $1 OR receiver_id = $1 ORDER BY created_ms, ordinal",
      {characterId});
  std::vector<StoredNegotiation> negotiations;
  negotiations.reserve(found.rows());
  for (int row = 0; row < found.rows(); ++row) {
    negotiations.push_back({found.text(row, 0), fromStoredJson<Slot>(found.text(row, 1), "offered item"),
                            found.text(row, 2), found.text(row, 3), static_cast<int32_t>(found.integer(row, 4)),
                            fromStoredJson<Price>(found.text(row, 5), "opening fee"), found.text(row, 6),
                            found.integer(row, 7)});
  }
  return negotiations;
}

}  // namespace gloomward::server
