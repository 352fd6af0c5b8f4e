#include <gtest/gtest.h>
#include <string>

#include "server/storage/sqlite/Migrations.h"
#include "server/storage/sqlite/SqliteTransaction.h"
#include "tests/server/storage/SqliteStoreFixture.h"

namespace gloomward::server {
namespace {

TEST_F(SqliteStoreTest, eachMigrationRunsOnceAcrossOpenings) {
  { SqliteStore first(file()); }
  { SqliteStore second(file()); }
  SqliteConnection connection(file());
  EXPECT_EQ(schemaVersion(connection), schemaMigrations().back().version);
  EXPECT_EQ(countRows(connection, "SELECT COUNT(*) FROM schema_version"),
            static_cast<int64_t>(schemaMigrations().size()));
}

TEST_F(SqliteStoreTest, aFailingMigrationLeavesNoTraceAndKeepsTheVersion) {
  SqliteConnection connection(file());
  const std::vector<Migration> good = {{1, "one table", "CREATE TABLE one (x INTEGER);"}};
  migrate(connection, good);
  std::vector<Migration> broken = good;
  broken.push_back({2, "half a change", "CREATE TABLE two (x INTEGER); INSERT INTO nowhere VALUES (1);"});
  EXPECT_THROW(migrate(connection, broken), StoreError);
  EXPECT_EQ(schemaVersion(connection), 1);
  EXPECT_EQ(countRows(connection, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'two'"), 0);
}

TEST_F(SqliteStoreTest, aDatabaseNewerThanTheServerIsRefused) {
  SqliteConnection connection(file());
  migrate(connection, {{1, "a", "CREATE TABLE a (x);"}, {2, "b", "CREATE TABLE b (x);"}});
  EXPECT_THROW(migrate(connection, {{1, "a", "CREATE TABLE a (x);"}}), StoreError);
}

TEST_F(SqliteStoreTest, aTransactionThatIsNotCommittedRollsBack) {
  SqliteConnection connection(file());
  connection.execute("CREATE TABLE t (x INTEGER);");
  {
    SqliteTransaction transaction(connection);
    SqliteStatement(connection, "INSERT INTO t VALUES (?1)").bind(1, int64_t{1}).run();
  }
  EXPECT_EQ(countRows(connection, "SELECT COUNT(*) FROM t"), 0);
  {
    SqliteTransaction transaction(connection);
    SqliteStatement(connection, "INSERT INTO t VALUES (?1)").bind(1, int64_t{2}).run();
    transaction.commit();
  }
  EXPECT_EQ(countRows(connection, "SELECT COUNT(*) FROM t"), 1);
}

TEST_F(SqliteStoreTest, accountsAndCharactersAreKeptWholeOrNotAtAll) {
  SqliteStore store(file());
  const int64_t id = store.createAccount("Ana@Example.com", "hash-1", character("c1", "Aria"));
  EXPECT_EQ(store.findAccountByEmail("ana@example.com")->id, id);
  const auto aria = store.findCharacterOfAccount(id);
  ASSERT_TRUE(aria);
  EXPECT_EQ(aria->record.nm, "Aria");
  EXPECT_EQ(aria->inventory.slots.at(0).item.count, 3);
  EXPECT_EQ(store.findCharacter("c1")->record.id, "c1");

  EXPECT_THROW(store.createAccount("ANA@example.com", "hash-2", std::nullopt), DuplicateEntry);
  // A taken character name undoes the account made in the same step.
  EXPECT_THROW(store.createAccount("bo@example.com", "hash-3", character("c2", "aria")), DuplicateEntry);
  EXPECT_FALSE(store.findAccountByEmail("bo@example.com"));

  EXPECT_TRUE(store.removeAccount("ana@EXAMPLE.com"));
  EXPECT_FALSE(store.tokenGenerationOf(id));
  EXPECT_FALSE(store.findCharacter("c1"));
  EXPECT_FALSE(store.removeAccount("ana@example.com"));
}

// A player's first read: the token generation, with the character once there is one.
TEST_F(SqliteStoreTest, anAccountsGenerationAndCharacterAreReadTogether) {
  SqliteStore store(file());
  const int64_t without = store.createAccount("without@example.com", "hash", std::nullopt);
  const int64_t with = store.createAccount("with@example.com", "hash", character("c1", "Aria"));
  const auto none = store.findAccountCharacter(without);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->tokenGeneration, *store.tokenGenerationOf(without));
  EXPECT_FALSE(none->character);
  const auto aria = store.findAccountCharacter(with);
  ASSERT_TRUE(aria && aria->character);
  EXPECT_EQ(aria->tokenGeneration, *store.tokenGenerationOf(with));
  EXPECT_EQ(aria->character->record.nm, "Aria");
  EXPECT_EQ(aria->character->inventory.slots.at(0).item.count, 3);
  EXPECT_FALSE(store.findAccountCharacter(with + 1));
}

// Reads keep what they parsed while the row stays as it was; any write, this store's or one
// behind its back, is seen by the next read.
TEST_F(SqliteStoreTest, aCharacterReadAgainIsWhatTheRowHoldsNow) {
  SqliteStore store(file());
  const int64_t account = store.createAccount("aria@example.com", "hash", character("c1", "Aria"));
  ASSERT_EQ(store.findAccountCharacter(account)->character->record.nm, "Aria");

  store.changeCharacterOfAccount(account, [](StoredCharacter& c) { c.inventory.slots.at(0).item.count = 2; });
  EXPECT_EQ(store.findCharacterOfAccount(account)->inventory.slots.at(0).item.count, 2);

  // A change that throws is not written, and the parse kept is the row's.
  EXPECT_THROW(store.changeCharacterOfAccount(account,
                                              [](StoredCharacter& c) {
                                                c.inventory.slots.at(0).item.count = 1;
                                                throw std::runtime_error("refused");
                                              }),
               std::runtime_error);
  EXPECT_EQ(store.findCharacter("c1")->inventory.slots.at(0).item.count, 2);

  {
    SqliteConnection other(file());
    other.execute(
        "UPDATE characters SET inventory = '{\"slots\":[]}', record = '{\"id\":\"c1\",\"nm\":\"Aria\",\"exp\":9}'");
  }
  const auto behindItsBack = store.findAccountCharacter(account);
  EXPECT_TRUE(behindItsBack->character->inventory.slots.empty());
  EXPECT_EQ(behindItsBack->character->record.exp, 9);
  EXPECT_EQ(store.findCharacterOfAccount(account)->record.exp, 9);

  { SqliteConnection(file()).execute("UPDATE characters SET war_horns = 4"); }
  EXPECT_EQ(store.findCharacter("c1")->warHorns, 4) << "the war horns count as part of the character";
}

TEST_F(SqliteStoreTest, aRemovedAccountsIdIsNeverGivenAgainAndGenerationsChangeOnRenewal) {
  SqliteStore store(file());
  const int64_t first = store.createAccount("first@example.com", "hash-1", std::nullopt);
  const std::string generation = *store.tokenGenerationOf(first);
  EXPECT_EQ(generation.size(), 32u);
  store.renewTokenGeneration(first);
  EXPECT_NE(*store.tokenGenerationOf(first), generation);

  ASSERT_TRUE(store.removeAccount("first@example.com"));
  const int64_t second = store.createAccount("second@example.com", "hash-2", std::nullopt);
  EXPECT_GT(second, first);
  bool created = false;
  EXPECT_GT(store.findOrCreateAccount("third@example.com", created).id, second);
}

// The table rebuild that makes ids unique for ever must not cascade into the characters.
TEST_F(SqliteStoreTest, anOlderDatabaseKeepsItsAccountsAndCharactersThroughTheUpgrade) {
  {
    SqliteConnection connection(file());
    const auto& all = schemaMigrations();
    migrate(connection, std::vector<Migration>(all.begin(), all.begin() + 4));
    connection.execute(
        "INSERT INTO accounts (id, email, password_hash, created_ms) VALUES (7, 'old@example.com', 'h', 1);"
        "INSERT INTO characters (id, account_id, name, record, inventory) "
        "VALUES ('c7', 7, 'Aria', '{\"id\":\"c7\",\"nm\":\"Aria\"}', '{\"slots\":[]}');");
  }
  SqliteStore store(file());
  const auto account = store.findAccountByEmail("old@example.com");
  ASSERT_TRUE(account);
  EXPECT_EQ(account->id, 7);
  EXPECT_EQ(account->tokenGeneration.size(), 32u);
  EXPECT_TRUE(store.findCharacter("c7"));
  store.changeCharacterOfAccount(7, [](StoredCharacter& c) { c.record.exp = 3; });
  EXPECT_EQ(store.findCharacter("c7")->record.exp, 3) << "rows from before the versions are read anew after a change";
  ASSERT_TRUE(store.removeAccount("old@example.com"));
  EXPECT_FALSE(store.findCharacter("c7")) << "removal still cascades after the rebuild";
  EXPECT_GT(store.createAccount("new@example.com", "h", std::nullopt), 7);
}

TEST_F(SqliteStoreTest, anAddressAsksForTheSameAccountWhateverItsCase) {
  SqliteStore store(file());
  bool created = false;
  const Account first = store.findOrCreateAccount("New@Example.com", created);
  EXPECT_TRUE(created);
  EXPECT_TRUE(first.passwordHash.empty());
  const Account again = store.findOrCreateAccount("new@example.COM", created);
  EXPECT_FALSE(created);
  EXPECT_EQ(again.id, first.id);
  EXPECT_EQ(again.email, "New@Example.com");
}

// A login moving an old hash to the new form must not undo a verification that came between.
TEST_F(SqliteStoreTest, aHashIsReplacedOnlyWhileItIsTheOneExpected) {
  SqliteStore store(file());
  const int64_t id = store.createAccount("moved@example.com", "old-form", std::nullopt);
  store.setPasswordHash(id, "newer-device");
  EXPECT_FALSE(store.replacePasswordHash(id, "old-form", "new-form"));
  EXPECT_EQ(store.findAccountByEmail("moved@example.com")->passwordHash, "newer-device");
  EXPECT_TRUE(store.replacePasswordHash(id, "newer-device", "new-form"));
  EXPECT_EQ(store.findAccountByEmail("moved@example.com")->passwordHash, "new-form");
  EXPECT_FALSE(store.replacePasswordHash(id + 1, "new-form", "other")) << "no such account";
}

// A code is good until its expiry (server clock), once; a new code starts with no wrong tries.
TEST_F(SqliteStoreTest, aVerificationCodeWorksOnceBeforeItExpires) {
  SqliteStore store(file());
  const int64_t id = store.createAccount("code@example.com", "hash", std::nullopt);
  store.replaceVerificationCode(id, "right", 1000);
  EXPECT_FALSE(store.useVerificationCode(id, "right", 1000, 5)) << "at the expiry instant";
  EXPECT_FALSE(store.useVerificationCode(id, "right", 10, 5)) << "an expired code is gone";

  store.replaceVerificationCode(id, "right", 1000);
  EXPECT_FALSE(store.useVerificationCode(id, "wrong", 10, 2));
  store.replaceVerificationCode(id, "right", 1000);
  EXPECT_FALSE(store.useVerificationCode(id, "wrong", 10, 2)) << "the new code's first wrong try";
  EXPECT_TRUE(store.useVerificationCode(id, "right", 999, 2));
  EXPECT_FALSE(store.useVerificationCode(id, "right", 999, 2)) << "used once";
  EXPECT_FALSE(store.useVerificationCode(id + 1, "right", 10, 2)) << "an account without a code";
}

TEST_F(SqliteStoreTest, valuesNeverChangeTheStatement) {
  SqliteStore store(file());
  const std::string hostile = "x' OR '1'='1";
  store.createAccount("real@example.com", "hash", std::nullopt);
  EXPECT_FALSE(store.findAccountByEmail(hostile));
  EXPECT_FALSE(store.removeAccount(hostile));
  EXPECT_TRUE(store.findAccountByEmail("real@example.com"));
}

}  // namespace
}  // namespace gloomward::server
