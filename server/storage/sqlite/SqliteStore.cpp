/*
 * Reads and writes accounts, characters, friends and negotiations, each call on the calling
 * thread's own connection. Character reads copy the columns out, close the statement and only then
 * parse the JSON; `parsed_` saves that parsing when it already holds the same id and version.
 * insertCharacter() and changeCharacterWith() therefore store a new version with what they write.
 * Writes run inside a SqliteTransaction and end with commit(); early returns skip it when there is
 * nothing to store.
 */
#include "server/storage/sqlite/SqliteStore.h"

#include "server/storage/StoredJson.h"
#include "server/storage/sqlite/Migrations.h"
#include "server/storage/sqlite/SqliteStatement.h"
#include "server/storage/sqlite/SqliteTransaction.h"
#include "server/util/Clock.h"

namespace gloomward::server {
namespace {

// A character's columns as read; parsed once the statement is done, so no read stays open
// while the JSON is parsed.
struct CharacterText {
  std::string record;
  std::string inventory;
  int32_t warHorns = 0;
};

StoredCharacter parseCharacter(const CharacterText& text) {
  return {fromStoredJson<PlayerChar>(text.record, "character"), fromStoredJson<Inventory>(text.inventory, "inventory"),
          text.warHorns};
}

CharacterText storedText(const StoredCharacter& character) {
  return {toStoredJson(character.record), toStoredJson(character.inventory), character.warHorns};
}

// Names are unique without regard to case (the column's collation). `text` is the character's
// stored form, made before the transaction.
void insertCharacter(SqliteConnection& connection, int64_t accountId, const StoredCharacter& character,
                     const CharacterText& text) {
  SqliteStatement insert(connection,
                         "INSERT INTO characters (id, account_id, name, record, inventory, war_horns, version) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  // The id and name also get columns of their own beside the JSON record, so SQL can search by id
  // and keep names unique.
  insert.bind(1, character.record.id)
      .bind(2, accountId)
      .bind(3, character.record.nm)
      .bind(4, text.record)
      .bind(5, text.inventory)
      .bind(6, int64_t{text.warHorns})
      .bind(7, newRowVersion());
  insert.run();
}

}  // namespace

// Takes id, version, record, inventory and war_horns, in that order, from `firstColumn` on; a
// query whose row is passed here must select them so.
SqliteStore::CharacterRead SqliteStore::readCharacterColumns(const SqliteStatement& row, int firstColumn) const {
  CharacterRead read;
  read.id = row.text(firstColumn);
  read.version = row.integer(firstColumn + 1);
  read.parsed = parsed_.find(read.id, read.version);
  // A parsed copy of this very version makes the text unneeded, so the columns are not copied.
  if (!read.parsed) {
    read.record = row.text(firstColumn + 2);
    read.inventory = row.text(firstColumn + 3);
    read.warHorns = static_cast<int32_t>(row.integer(firstColumn + 4));
  }
  return read;
}

// Call it with the statement closed, since it may parse. The result is a copy, so the caller may
// change it without touching the one in `parsed_`.
StoredCharacter SqliteStore::character(const CharacterRead& read) {
  if (read.parsed) return *read.parsed;
  StoredCharacter parsed = parseCharacter({read.record, read.inventory, read.warHorns});
  parsed_.keep(read.id, read.version, parsed);
  return parsed;
}

// `sql` must take the key as its single parameter and select the five columns in the order
// readCharacterColumns() expects. The key is an account id or a character id, and its type picks
// the bind() overload.
template <typename Key>
std::optional<StoredCharacter> SqliteStore::findCharacterWhere(const char* sql, const Key& key) {
  std::optional<CharacterRead> read;
  {
    SqliteStatement query(connections_.local(), sql);
    query.bind(1, key);
    if (query.step()) read = readCharacterColumns(query, 0);
  }
  if (!read) return std::nullopt;
  return character(*read);
}

SqliteStore::SqliteStore(const std::filesystem::path& file) : connections_(file) {
  // Runs on the connection the pool opened for this thread, before another thread can reach the
  // store.
  migrate(connections_.local(), schemaMigrations());
}

// The account and its character are committed together; a character name already taken throws
// DuplicateEntry before the commit.
int64_t SqliteStore::createAccount(const std::string& email, const std::string& passwordHash,
                                   const std::optional<StoredCharacter>& character) {
  std::optional<CharacterText> characterText;
  if (character) characterText = storedText(*character);
  auto& connection = connections_.local();
  SqliteTransaction transaction(connection);
  SqliteStatement insertAccount(connection,
                                "INSERT INTO accounts (email, password_hash, created_ms, token_generation) "
                                "VALUES (?1, ?2, ?3, ?4) RETURNING id");
  insertAccount.bind(1, email).bind(2, passwordHash).bind(3, unixMillisNow()).bind(4, newTokenGeneration());
  // INSERT with RETURNING gives its one row here or throws, so the result needs no test.
  insertAccount.step();
  const int64_t accountId = insertAccount.integer(0);
  // Steps to the end, because SQLite refuses to commit while a writing statement is unfinished.
  insertAccount.run();
  if (character) insertCharacter(connection, accountId, *character, *characterText);
  transaction.commit();
  return accountId;
}

CharacterCreation SqliteStore::createCharacter(int64_t accountId, const StoredCharacter& character) {
  const CharacterText text = storedText(character);
  auto& connection = connections_.local();
  SqliteTransaction transaction(connection);
  auto hasCharacter = [&] {
    SqliteStatement query(connection, "SELECT 1 FROM characters WHERE account_id = ?1");
    query.bind(1, accountId);
    return query.step();
  };
  // Asked before the insert, so an account that has a character gets this answer even when the
  // name is taken too.
  if (hasCharacter()) return CharacterCreation::AccountHasOne;
  try {
    insertCharacter(connection, accountId, character, text);
  } catch (const DuplicateEntry&) {
    // Either unique column: another request made the account's character meanwhile, or the name is held.
    return hasCharacter() ? CharacterCreation::AccountHasOne : CharacterCreation::NameTaken;
  }
  transaction.commit();
  return CharacterCreation::Created;
}

std::optional<Account> SqliteStore::findAccountByEmail(const std::string& email) {
  SqliteStatement query(connections_.local(),
                        "SELECT id, email, password_hash, token_generation FROM accounts WHERE email = ?1");
  query.bind(1, email);
  if (!query.step()) return std::nullopt;
  return Account{query.integer(0), query.text(1), query.text(2), query.text(3)};
}

std::optional<std::string> SqliteStore::tokenGenerationOf(int64_t accountId) {
  SqliteStatement query(connections_.local(), "SELECT token_generation FROM accounts WHERE id = ?1");
  query.bind(1, accountId);
  if (!query.step()) return std::nullopt;
  return query.text(0);
}

// Nullopt means there is no account; an account without a character still answers, with its token
// generation alone.
std::optional<AccountCharacter> SqliteStore::findAccountCharacter(int64_t accountId) {
  std::string generation;
  std::optional<CharacterRead> read;
  {
    // The LEFT JOIN keeps the account's row when no character matches; the character's columns are
    // then NULL, which isNull(1) detects. With the generation in column 0, the character's five
    // columns start at 1.
    SqliteStatement query(
        connections_.local(),
        "SELECT a.token_generation, c.id, c.version, c.record, c.inventory, c.war_horns FROM accounts a "
        "LEFT JOIN characters c ON c.account_id = a.id WHERE a.id = ?1");
    query.bind(1, accountId);
    if (!query.step()) return std::nullopt;
    generation = query.text(0);
    if (!query.isNull(1)) read = readCharacterColumns(query, 1);
  }
  if (!read) return AccountCharacter{std::move(generation), std::nullopt};
  return AccountCharacter{std::move(generation), character(*read), read->version};
}

void SqliteStore::renewTokenGeneration(int64_t accountId) {
  auto& connection = connections_.local();
  SqliteTransaction transaction(connection);
  // An id without an account changes no row and is no error.
  SqliteStatement(connection, "UPDATE accounts SET token_generation = ?2 WHERE id = ?1")
      .bind(1, accountId)
      .bind(2, newTokenGeneration())
      .run();
  transaction.commit();
}

bool SqliteStore::removeAccount(const std::string& email) {
  auto& connection = connections_.local();
  SqliteTransaction transaction(connection);
  // RETURNING answers a row for a deleted account, so the first step() tells whether there was
  // one.
  SqliteStatement remove(connection, "DELETE FROM accounts WHERE email = ?1 RETURNING id");
  remove.bind(1, email);
  const bool removed = remove.step();
  remove.run();
  transaction.commit();
  return removed;
}

std::optional<StoredCharacter> SqliteStore::findCharacterOfAccount(int64_t accountId) {
  return findCharacterWhere("SELECT id, version, record, inventory, war_horns FROM characters WHERE account_id = ?1",
                            accountId);
}

std::optional<StoredCharacter> SqliteStore::findCharacter(const std::string& characterId) {
  return findCharacterWhere("SELECT id, version, record, inventory, war_horns FROM characters WHERE id = ?1",
                            characterId);
}

std::optional<StoredCharacter> SqliteStore::changeCharacterOfAccount(
    int64_t accountId, const std::function<void(StoredCharacter&)>& change) {
  return changeCharacterWith(accountId, change, {});
}

// Reads, changes and writes the row inside one transaction, so no other writer's change is lost
// between the read and the update. `change` runs while that transaction is open, so other writers
// wait for it; if it throws, nothing has been written yet.
std::optional<StoredCharacter> SqliteStore::changeCharacterWith(
    int64_t accountId, const std::function<void(StoredCharacter&)>& change,
    const std::function<void(SqliteConnection&, const std::string& characterId)>& alsoWrite) {
  auto& connection = connections_.local();
  SqliteTransaction transaction(connection);
  std::optional<CharacterRead> read;
  {
    SqliteStatement query(connection,
                          "SELECT id, version, record, inventory, war_horns FROM characters WHERE account_id = ?1");
    query.bind(1, accountId);
    if (query.step()) read = readCharacterColumns(query, 0);
  }
  if (!read) return std::nullopt;
  StoredCharacter changed = character(*read);
  change(changed);
  // Made once, because the row and the parsed copy must carry the same version for later reads to
  // find the copy.
  const int64_t version = newRowVersion();
  // Parameters are numbered, so the binding order need not follow the SQL. The id and name columns
  // keep what they were inserted with.
  SqliteStatement(
      connection,
      "UPDATE characters SET record = ?1, inventory = ?2, war_horns = ?5, version = ?4 WHERE account_id = ?3")
      .bind(1, toStoredJson(changed.record))
      .bind(2, toStoredJson(changed.inventory))
      .bind(3, accountId)
      .bind(4, version)
      .bind(5, int64_t{changed.warHorns})
      .run();
  // Inside the transaction, so that a failure here also keeps the character's update from being
  // committed.
  if (alsoWrite) alsoWrite(connection, read->id);
  transaction.commit();
  // Kept only once written: a failed write leaves the row, and its parsed copy, as they were.
  parsed_.keep(read->id, version, changed);
  return changed;
}

std::optional<int32_t> SqliteStore::lastSeasonTrophiesOfAccount(int64_t accountId) {
  SqliteStatement query(connections_.local(), "SELECT last_season_trophies FROM characters WHERE account_id = ?1");
  query.bind(1, accountId);
  if (!query.step()) return std::nullopt;
  // A NULL column reads as 0; nullopt is kept for an account without a character.
  return static_cast<int32_t>(query.integer(0));
}

std::vector<FriendEntry> SqliteStore::friendsOf(const std::string& characterId) {
  std::vector<std::pair<int32_t, CharacterRead>> rows;
  {
    // The JOIN leaves out entries whose other character does not exist; rowid settles the order of
    // entries made in the same millisecond.
    SqliteStatement query(connections_.local(),
                          "SELECT f.status, c.id, c.version, c.record, c.inventory, c.war_horns FROM friends f "
                          "JOIN characters c ON c.id = f.other_id "
                          "WHERE f.character_id = ?1 ORDER BY f.created_ms, f.rowid");
    query.bind(1, characterId);
    while (query.step()) rows.emplace_back(static_cast<int32_t>(query.integer(0)), readCharacterColumns(query, 1));
  }
  std::vector<FriendEntry> friends;
  friends.reserve(rows.size());
  for (const auto& [status, read] : rows) friends.push_back({status, character(read)});
  return friends;
}

std::vector<StoredNegotiation> SqliteStore::negotiationsOf(const std::string& characterId) {
  // The slot and opening fee wait here as text until the query is closed; `item` and `openPrice`
  // stay empty until then.
  struct Row {
    StoredNegotiation negotiation;
    std::string slot;
    std::string openPrice;
  };
  std::vector<Row> rows;
  {
    // One parameter serves both sides: a negotiation shows up whether the character sends or
    // receives it, and once if it is both.
    SqliteStatement query(connections_.local(),
                          "SELECT id, slot, sender_id, receiver_id, price, open_price, status, "
                          "created_ms FROM negotiations WHERE sender_id = ?1 OR receiver_id = ?1 "
                          "ORDER BY created_ms, rowid");
    query.bind(1, characterId);
    while (query.step()) {
      rows.push_back({{query.text(0),
                       {},
                       query.text(2),
                       query.text(3),
                       static_cast<int32_t>(query.integer(4)),
                       {},
                       query.text(6),
                       query.integer(7)},
                      query.text(1),
                      query.text(5)});
    }
  }
  std::vector<StoredNegotiation> negotiations;
  negotiations.reserve(rows.size());
  for (auto& row : rows) {
    row.negotiation.item = fromStoredJson<Slot>(row.slot, "offered item");
    row.negotiation.openPrice = fromStoredJson<Price>(row.openPrice, "opening fee");
    negotiations.push_back(std::move(row.negotiation));
  }
  return negotiations;
}

}  // namespace gloomward::server
