#include "server/storage/sqlite/SqliteStore.h"

#include "model/Json.h"
#include "server/storage/sqlite/Migrations.h"
#include "server/storage/sqlite/SqliteStatement.h"
#include "server/storage/sqlite/SqliteTransaction.h"
#include "server/util/Clock.h"
#include "server/util/RandomId.h"

namespace gloomward::server {
namespace {

template <typename T>
T fromStoredJson(const std::string& text, const char* what) {
  try {
    return Json::parse(text).get<T>();
  } catch (const nlohmann::json::exception& error) {
    throw StoreError(std::string("A stored ") + what + " does not parse: " + error.what());
  }
}

std::string toStoredJson(const auto& record) {
  return Json(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Columns: record, inventory.
StoredCharacter characterFromRow(const SqliteStatement& row, int firstColumn) {
  return {fromStoredJson<PlayerChar>(row.text(firstColumn), "character"),
          fromStoredJson<Inventory>(row.text(firstColumn + 1), "inventory")};
}

// Names are unique without regard to case (the column's collation).
void insertCharacter(SqliteConnection& connection, int64_t accountId, const StoredCharacter& character) {
  SqliteStatement insert(connection,
                         "INSERT INTO characters (id, account_id, name, record, inventory) "
                         "VALUES (?1, ?2, ?3, ?4, ?5)");
  insert.bind(1, character.record.id)
      .bind(2, accountId)
      .bind(3, character.record.nm)
      .bind(4, toStoredJson(character.record))
      .bind(5, toStoredJson(character.inventory));
  insert.run();
}

}  // namespace

std::string newTokenGeneration() { return randomHexId(16); }

SqliteStore::SqliteStore(const std::filesystem::path& file) : connection_(file) {
  const auto lock = connection_.lock();
  migrate(connection_, schemaMigrations());
}

int64_t SqliteStore::createAccount(const std::string& email, const std::string& passwordHash,
                                   const std::optional<StoredCharacter>& character) {
  const auto lock = connection_.lock();
  SqliteTransaction transaction(connection_);
  SqliteStatement insertAccount(connection_,
                                "INSERT INTO accounts (email, password_hash, created_ms, token_generation) "
                                "VALUES (?1, ?2, ?3, ?4) RETURNING id");
  insertAccount.bind(1, email).bind(2, passwordHash).bind(3, unixMillisNow()).bind(4, newTokenGeneration());
  insertAccount.step();
  const int64_t accountId = insertAccount.integer(0);
  insertAccount.run();
  if (character) insertCharacter(connection_, accountId, *character);
  transaction.commit();
  return accountId;
}

CharacterCreation SqliteStore::createCharacter(int64_t accountId, const StoredCharacter& character) {
  const auto lock = connection_.lock();
  SqliteTransaction transaction(connection_);
  auto hasCharacter = [&] {
    SqliteStatement query(connection_, "SELECT 1 FROM characters WHERE account_id = ?1");
    query.bind(1, accountId);
    return query.step();
  };
  if (hasCharacter()) return CharacterCreation::AccountHasOne;
  try {
    insertCharacter(connection_, accountId, character);
  } catch (const DuplicateEntry&) {
    // Either unique column: another request made the account's character meanwhile, or the name is held.
    return hasCharacter() ? CharacterCreation::AccountHasOne : CharacterCreation::NameTaken;
  }
  transaction.commit();
  return CharacterCreation::Created;
}

std::optional<Account> SqliteStore::findAccountByEmail(const std::string& email) {
  const auto lock = connection_.lock();
  SqliteStatement query(connection_,
                        "SELECT id, email, password_hash, token_generation FROM accounts WHERE email = ?1");
  query.bind(1, email);
  if (!query.step()) return std::nullopt;
  return Account{query.integer(0), query.text(1), query.text(2), query.text(3)};
}

std::optional<std::string> SqliteStore::tokenGenerationOf(int64_t accountId) {
  const auto lock = connection_.lock();
  SqliteStatement query(connection_, "SELECT token_generation FROM accounts WHERE id = ?1");
  query.bind(1, accountId);
  if (!query.step()) return std::nullopt;
  return query.text(0);
}

void SqliteStore::renewTokenGeneration(int64_t accountId) {
  const auto lock = connection_.lock();
  SqliteStatement update(connection_, "UPDATE accounts SET token_generation = ?2 WHERE id = ?1");
  update.bind(1, accountId).bind(2, newTokenGeneration());
  update.run();
}

bool SqliteStore::removeAccount(const std::string& email) {
  const auto lock = connection_.lock();
  SqliteTransaction transaction(connection_);
  SqliteStatement remove(connection_, "DELETE FROM accounts WHERE email = ?1 RETURNING id");
  remove.bind(1, email);
  const bool removed = remove.step();
  remove.run();
  transaction.commit();
  return removed;
}

std::optional<StoredCharacter> SqliteStore::firstCharacter(SqliteStatement& query) {
  if (!query.step()) return std::nullopt;
  return characterFromRow(query, 0);
}

std::optional<StoredCharacter> SqliteStore::findCharacterOfAccount(int64_t accountId) {
  const auto lock = connection_.lock();
  SqliteStatement query(connection_, "SELECT record, inventory FROM characters WHERE account_id = ?1");
  query.bind(1, accountId);
  return firstCharacter(query);
}

std::optional<StoredCharacter> SqliteStore::findCharacter(const std::string& characterId) {
  const auto lock = connection_.lock();
  SqliteStatement query(connection_, "SELECT record, inventory FROM characters WHERE id = ?1");
  query.bind(1, characterId);
  return firstCharacter(query);
}

std::optional<StoredCharacter> SqliteStore::changeCharacterOfAccount(
    int64_t accountId, const std::function<void(StoredCharacter&)>& change) {
  const auto lock = connection_.lock();
  SqliteTransaction transaction(connection_);
  SqliteStatement query(connection_, "SELECT record, inventory FROM characters WHERE account_id = ?1");
  query.bind(1, accountId);
  auto character = firstCharacter(query);
  if (!character) return std::nullopt;
  change(*character);
  SqliteStatement update(connection_, "UPDATE characters SET record = ?1, inventory = ?2 WHERE account_id = ?3");
  update.bind(1, toStoredJson(character->record)).bind(2, toStoredJson(character->inventory)).bind(3, accountId);
  update.run();
  transaction.commit();
  return character;
}

std::optional<int32_t> SqliteStore::lastSeasonTrophiesOfAccount(int64_t accountId) {
  const auto lock = connection_.lock();
  SqliteStatement query(connection_, "SELECT last_season_trophies FROM characters WHERE account_id = ?1");
  query.bind(1, accountId);
  if (!query.step()) return std::nullopt;
  return static_cast<int32_t>(query.integer(0));
}

std::vector<FriendEntry> SqliteStore::friendsOf(const std::string& characterId) {
  const auto lock = connection_.lock();
  SqliteStatement query(connection_,
                        "SELECT f.status, c.record, c.inventory FROM friends f "
                        "JOIN characters c ON c.id = f.other_id "
                        "WHERE f.character_id = ?1 ORDER BY f.created_ms, f.rowid");
  query.bind(1, characterId);
  std::vector<FriendEntry> friends;
  while (query.step()) {
    friends.push_back({static_cast<int32_t>(query.integer(0)), characterFromRow(query, 1)});
  }
  return friends;
}

std::vector<StoredNegotiation> SqliteStore::negotiationsOf(const std::string& characterId) {
  const auto lock = connection_.lock();
  SqliteStatement query(connection_,
                        "SELECT id, slot, sender_id, receiver_id, price, open_price, status, "
                        "created_ms FROM negotiations WHERE sender_id = ?1 OR receiver_id = ?1 "
                        "ORDER BY created_ms, rowid");
  query.bind(1, characterId);
  std::vector<StoredNegotiation> negotiations;
  while (query.step()) {
    negotiations.push_back({query.text(0), fromStoredJson<Slot>(query.text(1), "offered item"), query.text(2),
                            query.text(3), static_cast<int32_t>(query.integer(4)),
                            fromStoredJson<Price>(query.text(5), "opening fee"), query.text(6), query.integer(7)});
  }
  return negotiations;
}

}  // namespace gloomward::server
