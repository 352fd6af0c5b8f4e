#include "server/storage/sqlite/Migrations.h"

#include <algorithm>
#include <string>

#include "server/storage/Store.h"
#include "server/storage/sqlite/SqliteConnection.h"
#include "server/storage/sqlite/SqliteStatement.h"
#include "server/storage/sqlite/SqliteTransaction.h"
#include "server/util/Clock.h"
#include "server/util/Log.h"

namespace gloomward::server {
namespace {

// The pragma has no effect inside a transaction, so it wraps one.
class ForeignKeysOff {
 public:
  explicit ForeignKeysOff(SqliteConnection& connection) : connection_(connection) {
    connection_.execute("PRAGMA foreign_keys = OFF;");
  }
  ~ForeignKeysOff() {
    try {
      connection_.execute("PRAGMA foreign_keys = ON;");
    } catch (const StoreError& error) {
      logError(std::string("Foreign keys could not be turned back on: ") + error.what());
    }
  }
  ForeignKeysOff(const ForeignKeysOff&) = delete;
  ForeignKeysOff& operator=(const ForeignKeysOff&) = delete;

 private:
  SqliteConnection& connection_;
};

}  // namespace

const std::vector<Migration>& schemaMigrations() {
  static const std::vector<Migration> migrations = {
      {1, "accounts and characters",
       R"sql(
CREATE TABLE accounts (
  id INTEGER PRIMARY KEY,
  email TEXT NOT NULL UNIQUE COLLATE NOCASE,
  password_hash TEXT NOT NULL,
  created_ms INTEGER NOT NULL
);
CREATE TABLE characters (
  id TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL UNIQUE REFERENCES accounts(id) ON DELETE CASCADE,
  name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  record TEXT NOT NULL,
  inventory TEXT NOT NULL
);
)sql"},
      {2, "friends and negotiations",
       R"sql(
CREATE TABLE friends (
  character_id TEXT NOT NULL REFERENCES characters(id) ON DELETE CASCADE,
  other_id TEXT NOT NULL REFERENCES characters(id) ON DELETE CASCADE,
  status INTEGER NOT NULL,
  created_ms INTEGER NOT NULL,
  PRIMARY KEY (character_id, other_id)
);
CREATE TABLE negotiations (
  id TEXT PRIMARY KEY,
  sender_id TEXT NOT NULL REFERENCES characters(id) ON DELETE CASCADE,
  receiver_id TEXT NOT NULL REFERENCES characters(id) ON DELETE CASCADE,
  slot TEXT NOT NULL,
  price INTEGER NOT NULL,
  open_price TEXT NOT NULL,
  status TEXT NOT NULL,
  created_ms INTEGER NOT NULL
);
CREATE INDEX negotiations_by_sender ON negotiations(sender_id);
CREATE INDEX negotiations_by_receiver ON negotiations(receiver_id);
)sql"},
      {3, "verification codes",
       R"sql(
CREATE TABLE verification_codes (
  account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
  code_hash TEXT NOT NULL,
  expires_ms INTEGER NOT NULL,
  wrong_tries INTEGER NOT NULL DEFAULT 0
);
)sql"},
      {4, "last season's trophies",
       R"sql(
ALTER TABLE characters ADD COLUMN last_season_trophies INTEGER NOT NULL DEFAULT 0;
)sql"},
      // AUTOINCREMENT so a removed account's id is never given again; SQLite adds it only by
      // rebuilding the table.
      {5, "account ids never reused, token generations",
       R"sql(
CREATE TABLE accounts_rebuilt (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  email TEXT NOT NULL UNIQUE COLLATE NOCASE,
  password_hash TEXT NOT NULL,
  created_ms INTEGER NOT NULL,
  token_generation TEXT NOT NULL
);
INSERT INTO accounts_rebuilt (id, email, password_hash, created_ms, token_generation)
  SELECT id, email, password_hash, created_ms, lower(hex(randomblob(16))) FROM accounts;
DROP TABLE accounts;
ALTER TABLE accounts_rebuilt RENAME TO accounts;
)sql"},
      // What each character was sent of the map, for the check of a win; a war-horn monster's
      // whole record, as it is sent until killed.
      {6, "served map monsters, war horns",
       R"sql(
CREATE TABLE served_monsters (
  character_id TEXT NOT NULL REFERENCES characters(id) ON DELETE CASCADE,
  hash TEXT NOT NULL,
  quadrant_id TEXT NOT NULL,
  monster INTEGER NOT NULL,
  expires_ms INTEGER NOT NULL,
  killed_ms INTEGER,
  summoned TEXT,
  PRIMARY KEY (character_id, hash)
);
CREATE INDEX served_monsters_by_quadrant ON served_monsters(character_id, quadrant_id);
ALTER TABLE characters ADD COLUMN war_horns INTEGER NOT NULL DEFAULT 0;
)sql"},
      {7, "character row versions",
       // A reader that parsed a character before may keep its parse while the row's version
       // stays; every write of the record, inventory or war horns gives the row a new one, through these
       // triggers for writers that do not set it themselves.
       R"sql(
ALTER TABLE characters ADD COLUMN version INTEGER NOT NULL DEFAULT 0;
UPDATE characters SET version = random();
CREATE TRIGGER characters_version_on_insert AFTER INSERT ON characters WHEN NEW.version = 0
BEGIN
  UPDATE characters SET version = random() WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER characters_version_on_change AFTER UPDATE OF record, inventory, war_horns ON characters
  WHEN NEW.version = OLD.version
BEGIN
  UPDATE characters SET version = random() WHERE rowid = NEW.rowid;
END;
)sql"},
      // The fights characters paid energy for, so that a win names one that was opened.
      {8, "pending fights",
       R"sql(
CREATE TABLE pending_fights (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  character_id TEXT NOT NULL REFERENCES characters(id) ON DELETE CASCADE,
  monster_hash TEXT NOT NULL,
  monster_id INTEGER NOT NULL,
  difficult INTEGER NOT NULL,
  opened_ms INTEGER NOT NULL
);
CREATE INDEX pending_fights_by_character ON pending_fights(character_id, id);
)sql"},
      // The seed each fight was given, so that a win is replayed with it.
      {9, "pending fight seeds", R"sql(
ALTER TABLE pending_fights ADD COLUMN seed INTEGER NOT NULL DEFAULT 0;
)sql"},
      // When each limited request was let through, so that every server process counts alike.
      {10, "request counts", R"sql(
CREATE TABLE request_counts (
  kind TEXT NOT NULL,
  key TEXT NOT NULL,
  at_ms INTEGER NOT NULL
);
CREATE INDEX request_counts_by_key ON request_counts(kind, key, at_ms);
CREATE INDEX request_counts_by_age ON request_counts(kind, at_ms);
)sql"},
  };
  return migrations;
}

int schemaVersion(SqliteConnection& connection) {
  connection.execute(
      "CREATE TABLE IF NOT EXISTS schema_version ("
      " version INTEGER PRIMARY KEY, description TEXT NOT NULL, applied_ms INTEGER NOT NULL);");
  SqliteStatement query(connection, "SELECT COALESCE(MAX(version), 0) FROM schema_version");
  query.step();
  return static_cast<int>(query.integer(0));
}

void migrate(SqliteConnection& connection, const std::vector<Migration>& migrations) {
  const int known = migrations.empty() ? 0 : migrations.back().version;
  // The version is read inside each migration's write transaction, so processes starting at
  // once on one file take turns and each applies only what the ones before it left undone.
  while (true) {
    // A table rebuild drops a parent table; with foreign keys on that would cascade into its
    // children. They are off for the migration and checked before it commits.
    ForeignKeysOff foreignKeysOff(connection);
    SqliteTransaction transaction(connection);
    const int current = schemaVersion(connection);
    if (current > known) {
      throw StoreError("The database has schema version " + std::to_string(current) +
                       " but this server knows versions up to " + std::to_string(known) +
                       ". Use a newer gloomward-server with this data folder.");
    }
    const auto next = std::find_if(migrations.begin(), migrations.end(),
                                   [current](const Migration& migration) { return migration.version > current; });
    if (next == migrations.end()) {
      transaction.commit();  // keeps the version table of a database that had none
      return;
    }
    const Migration& migration = *next;
    try {
      connection.execute(migration.sql);
    } catch (const StoreError& error) {
      throw StoreError("Schema migration " + std::to_string(migration.version) + " (" + migration.description +
                       ") failed: " + error.what());
    }
    if (SqliteStatement(connection, "PRAGMA foreign_key_check").step()) {
      throw StoreError("Schema migration " + std::to_string(migration.version) + " (" + migration.description +
                       ") left rows that refer to nothing.");
    }
    SqliteStatement record(connection,
                           "INSERT INTO schema_version (version, description, applied_ms) "
                           "VALUES (?1, ?2, ?3)");
    record.bind(1, int64_t{migration.version}).bind(2, migration.description).bind(3, unixMillisNow());
    record.run();
    transaction.commit();
    logInfo("Schema migration " + std::to_string(migration.version) + " applied: " + migration.description);
  }
}

}  // namespace gloomward::server
