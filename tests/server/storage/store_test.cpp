/*
 * Exercises the store through its public calls and checks that SQLite and PostgreSQL give the same
 * answers. Most tests call database().open(), which brings the schema up to the last migration and
 * hands out a store, then write through that store and read back. Where the store's own calls
 * cannot make or show a state, a test goes to the database directly with migrate, execute, number
 * or schema. Expected failures are part of the contract: a refused write must leave the rows as
 * they were.
 */
#include <gtest/gtest.h>
#include <string>

#include "tests/server/storage/StoreFixture.h"

namespace gloomward::server {
namespace {

// The second opening finds the schema at its last version and must apply nothing. The row count is
// checked as well as the version, because a migration recorded twice would still leave the right
// version on top.
TEST_P(StoreTest, eachMigrationRunsOnceAcrossOpenings) {
  database().open();
  database().open();
  EXPECT_EQ(database().schemaVersion(), database().migrations().back().version);
  EXPECT_EQ(database().number("SELECT COUNT(*) FROM schema_version"),
            static_cast<int64_t>(database().migrations().size()));
}

// The drivers number their migrations alike: one version, one change on either.
TEST_P(StoreTest, migrationsAreVersionedAsOnTheOtherDriver) {
  // This database is made only to read its list of migrations; it is neither opened nor migrated
  // here.
  const auto other =
      makeTestDatabase(GetParam() == test::Driver::Sqlite ? test::Driver::Postgres : test::Driver::Sqlite);
  const auto& mine = database().migrations();
  const auto& theirs = other->migrations();
  // Stops the test on different lengths, since the loop below indexes both lists by the size of
  // the first.
  ASSERT_EQ(mine.size(), theirs.size());
  for (size_t i = 0; i < mine.size(); ++i) {
    // Versions run 1, 2, 3 without gaps, so index 0 holds version 1. The upgrade test below relies
    // on this when it takes the first `had` migrations to mean version `had`.
    EXPECT_EQ(mine[i].version, static_cast<int>(i + 1));
    EXPECT_EQ(mine[i].version, theirs[i].version);
    // The descriptions are C strings, so the text has to be compared; EXPECT_EQ would compare the
    // pointers.
    EXPECT_STREQ(mine[i].description, theirs[i].description);
  }
}

TEST_P(StoreTest, aFailingMigrationLeavesNoTraceAndKeepsTheVersion) {
  const std::vector<Migration> good = {{1, "one table", "CREATE TABLE one (x INTEGER);"}};
  database().migrate(good);
  std::vector<Migration> broken = good;
  // The first statement succeeds and the second fails for want of a table, so the error comes
  // after table two was made. Only undoing the migration as a whole makes that table vanish again.
  broken.push_back({2, "half a change", "CREATE TABLE two (x INTEGER); INSERT INTO nowhere VALUES (1);"});
  EXPECT_THROW(database().migrate(broken), StoreError);
  EXPECT_EQ(database().schemaVersion(), 1);
  EXPECT_FALSE(database().hasTable("two"));
}

TEST_P(StoreTest, aDatabaseNewerThanTheServerIsRefused) {
  database().migrate({{1, "a", "CREATE TABLE a (x INTEGER);"}, {2, "b", "CREATE TABLE b (x INTEGER);"}});
  // The database stands at version 2 while the list offered ends at 1, so the migration must throw
  // rather than find nothing to do.
  EXPECT_THROW(database().migrate({{1, "a", "CREATE TABLE a (x INTEGER);"}}), StoreError);
}

TEST_P(StoreTest, accountsAndCharactersAreKeptWholeOrNotAtAll) {
  const auto store = database().open();
  const int64_t id = store->createAccount("Ana@Example.com", "hash-1", character("c1", "Aria"));
  // The address was stored with capitals and is looked up without them: matching ignores case,
  // here and in the duplicate check and the removal below.
  EXPECT_EQ(store->findAccountByEmail("ana@example.com")->id, id);
  const auto aria = store->findCharacterOfAccount(id);
  ASSERT_TRUE(aria);
  EXPECT_EQ(aria->record.nm, "Aria");
  EXPECT_EQ(aria->inventory.slots.at(0).item.count, 3);
  EXPECT_EQ(store->findCharacter("c1")->record.id, "c1");

  EXPECT_THROW(store->createAccount("ANA@example.com", "hash-2", std::nullopt), DuplicateEntry);
  // A taken character name undoes the account made in the same step.
  EXPECT_THROW(store->createAccount("bo@example.com", "hash-3", character("c2", "aria")), DuplicateEntry);
  EXPECT_FALSE(store->findAccountByEmail("bo@example.com"));

  EXPECT_TRUE(store->removeAccount("ana@EXAMPLE.com"));
  // Removing the account takes its token generation and its character along, although only the
  // address was given.
  EXPECT_FALSE(store->tokenGenerationOf(id));
  EXPECT_FALSE(store->findCharacter("c1"));
  EXPECT_FALSE(store->removeAccount("ana@example.com"));
}

TEST_P(StoreTest, anAccountGetsOneCharacterWithANameNoOtherHolds) {
  const auto store = database().open();
  const int64_t ana = store->createAccount("ana@example.com", "hash", std::nullopt);
  const int64_t bo = store->createAccount("bo@example.com", "hash", std::nullopt);
  EXPECT_EQ(store->createCharacter(ana, character("c1", "Aria")), CharacterCreation::Created);
  // "Brin" is still free here, so the one reason left to refuse is the character the account
  // already has.
  EXPECT_EQ(store->createCharacter(ana, character("c2", "Brin")), CharacterCreation::AccountHasOne);
  EXPECT_EQ(store->createCharacter(bo, character("c3", "ARIA")), CharacterCreation::NameTaken);
  // The id c3 and the name "Brin" were each part of a refused call above. That both are accepted
  // now shows that a refusal leaves nothing reserved.
  EXPECT_EQ(store->createCharacter(bo, character("c3", "Brin")), CharacterCreation::Created);
  EXPECT_EQ(store->findCharacterOfAccount(bo)->record.id, "c3");
}

// A player's first read: the token generation, with the character once there is one.
TEST_P(StoreTest, anAccountsGenerationAndCharacterAreReadTogether) {
  const auto store = database().open();
  const int64_t without = store->createAccount("without@example.com", "hash", std::nullopt);
  const int64_t with = store->createAccount("with@example.com", "hash", character("c1", "Aria"));
  // Two optionals are nested: the outer one is empty when there is no such account, the inner one
  // when the account has no character.
  const auto none = store->findAccountCharacter(without);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->tokenGeneration, *store->tokenGenerationOf(without));
  EXPECT_FALSE(none->character);
  const auto aria = store->findAccountCharacter(with);
  ASSERT_TRUE(aria && aria->character);
  EXPECT_EQ(aria->tokenGeneration, *store->tokenGenerationOf(with));
  EXPECT_EQ(aria->character->record.nm, "Aria");
  EXPECT_EQ(aria->character->inventory.slots.at(0).item.count, 3);
  // `with` is the newest id handed out, so the next number belongs to no account.
  EXPECT_FALSE(store->findAccountCharacter(with + 1));
}

// Reads keep what they parsed while the row stays as it was; any write, this store's or one
// behind its back, is seen by the next read.
TEST_P(StoreTest, aCharacterReadAgainIsWhatTheRowHoldsNow) {
  const auto store = database().open();
  const int64_t account = store->createAccount("aria@example.com", "hash", character("c1", "Aria"));
  // This first read gives the store a parsed character to keep; without it the later reads could
  // not show a stale one.
  ASSERT_EQ(store->findAccountCharacter(account)->character->record.nm, "Aria");

  store->changeCharacterOfAccount(account, [](StoredCharacter& c) { c.inventory.slots.at(0).item.count = 2; });
  EXPECT_EQ(store->findCharacterOfAccount(account)->inventory.slots.at(0).item.count, 2);

  // A change that throws is not written, and the parse kept is the row's.
  EXPECT_THROW(store->changeCharacterOfAccount(account,
                                               [](StoredCharacter& c) {
                                                 // The count is altered before the throw on purpose.
                                                 // If the change worked on the kept parse itself, the
                                                 // next read would answer 1 instead of the row's 2.
                                                 c.inventory.slots.at(0).item.count = 1;
                                                 throw std::runtime_error("refused");
                                               }),
               std::runtime_error);
  EXPECT_EQ(store->findCharacter("c1")->inventory.slots.at(0).item.count, 2);

  // Written past the store, which gets no notice of it. The statement needs no WHERE because the
  // test has a single character.
  database().execute(
      "UPDATE characters SET inventory = '{\"slots\":[]}', record = '{\"id\":\"c1\",\"nm\":\"Aria\",\"exp\":9}'");
  const auto behindItsBack = store->findAccountCharacter(account);
  EXPECT_TRUE(behindItsBack->character->inventory.slots.empty());
  EXPECT_EQ(behindItsBack->character->record.exp, 9);
  EXPECT_EQ(store->findCharacterOfAccount(account)->record.exp, 9);

  // Touches neither the record nor the inventory, so comparing those two texts alone would miss
  // this write.
  database().execute("UPDATE characters SET war_horns = 4");
  EXPECT_EQ(store->findCharacter("c1")->warHorns, 4) << "the war horns count as part of the character";
}

TEST_P(StoreTest, aRemovedAccountsIdIsNeverGivenAgainAndGenerationsChangeOnRenewal) {
  const auto store = database().open();
  const int64_t first = store->createAccount("first@example.com", "hash-1", std::nullopt);
  const std::string generation = *store->tokenGenerationOf(first);
  EXPECT_EQ(generation.size(), 32u);
  store->renewTokenGeneration(first);
  EXPECT_NE(*store->tokenGenerationOf(first), generation);

  ASSERT_TRUE(store->removeAccount("first@example.com"));
  // The removed account was the only one. An id chosen as the highest present plus one would be 1
  // again, and whatever still named the old account would then point to the new one.
  const int64_t second = store->createAccount("second@example.com", "hash-2", std::nullopt);
  EXPECT_GT(second, first);
  bool created = false;
  EXPECT_GT(store->findOrCreateAccount("third@example.com", created).id, second);
}

// A database made by an older server, with a player in it: the rest of the migrations keep the
// player (a table rebuild must not cascade into the characters) and end in the schema a new
// database has. From each version in turn.
TEST_P(StoreTest, anOlderDatabaseKeepsItsPlayersAndEndsInTheSchemaOfANewOne) {
  const auto fresh = makeTestDatabase(GetParam());
  fresh->open();
  constexpr size_t FIRST_WITH_PLAYERS = 4;  // the first version whose rows this test writes
  const auto& all = database().migrations();
  // Stops one short of the full list, so each round leaves at least one migration to run. With six
  // migrations, for example, `had` would be 4 and then 5.
  for (size_t had = FIRST_WITH_PLAYERS; had < all.size(); ++had) {
    SCOPED_TRACE("upgraded from version " + std::to_string(had));
    // A new database for each starting version, which is also why the account inserted below can
    // be expected to get id 1.
    const auto older = makeTestDatabase(GetParam());
    older->migrate(std::vector<Migration>(all.begin(), all.begin() + static_cast<ptrdiff_t>(had)));
    // Token generations came with version 5.
    older->execute(had < 5
                       ? "INSERT INTO accounts (email, password_hash, created_ms) VALUES ('old@example.com', 'h', 1)"
                       : "INSERT INTO accounts (email, password_hash, created_ms, token_generation) "
                         "VALUES ('old@example.com', 'h', 1, '0123456789abcdef0123456789abcdef')");
    older->execute(
        "INSERT INTO characters (id, account_id, name, record, inventory) "
        "VALUES ('c7', 1, 'Aria', '{\"id\":\"c7\",\"nm\":\"Aria\"}', '{\"slots\":[]}')");
    // Opening runs the migrations that were left out above, now with rows in the tables.
    const auto store = older->open();
    EXPECT_EQ(older->schema(), fresh->schema());
    const auto account = store->findAccountByEmail("old@example.com");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->id, 1);
    // For a start at version 4 the row had no generation, so the upgrade itself must have given it
    // one of 32 characters; later starts keep the one inserted above.
    EXPECT_EQ(account->tokenGeneration.size(), 32u);
    EXPECT_TRUE(store->findCharacter("c7"));
    store->changeCharacterOfAccount(1, [](StoredCharacter& c) { c.record.exp = 3; });
    EXPECT_EQ(store->findCharacter("c7")->record.exp, 3)
        << "rows from before the versions are read anew after a change";
    ASSERT_TRUE(store->removeAccount("old@example.com"));
    EXPECT_FALSE(store->findCharacter("c7")) << "removal still cascades after the upgrade";
    // The rule that ids are not reused must survive the upgrade too: account 1 is gone by now, yet
    // the next id has to be above 1.
    EXPECT_GT(store->createAccount("new@example.com", "h", std::nullopt), 1);
  }
}

TEST_P(StoreTest, anAddressAsksForTheSameAccountWhateverItsCase) {
  const auto store = database().open();
  bool created = false;
  const Account first = store->findOrCreateAccount("New@Example.com", created);
  EXPECT_TRUE(created);
  EXPECT_TRUE(first.passwordHash.empty());
  // `created` is still true from the first call, so the check below also proves that the call sets
  // it to false when it finds an account.
  const Account again = store->findOrCreateAccount("new@example.COM", created);
  EXPECT_FALSE(created);
  EXPECT_EQ(again.id, first.id);
  // The address keeps the spelling it was first stored with, even when it is found by another.
  EXPECT_EQ(again.email, "New@Example.com");
}

// A login moving an old hash to the new form must not undo a verification that came between.
TEST_P(StoreTest, aHashIsReplacedOnlyWhileItIsTheOneExpected) {
  const auto store = database().open();
  const int64_t id = store->createAccount("moved@example.com", "old-form", std::nullopt);
  store->setPasswordHash(id, "newer-device");
  // The stored hash is "newer-device", not the expected "old-form", so nothing is written and the
  // answer is false.
  EXPECT_FALSE(store->replacePasswordHash(id, "old-form", "new-form"));
  EXPECT_EQ(store->findAccountByEmail("moved@example.com")->passwordHash, "newer-device");
  EXPECT_TRUE(store->replacePasswordHash(id, "newer-device", "new-form"));
  EXPECT_EQ(store->findAccountByEmail("moved@example.com")->passwordHash, "new-form");
  EXPECT_FALSE(store->replacePasswordHash(id + 1, "new-form", "other")) << "no such account";
}

// A code is good until its expiry (server clock), once; a new code starts with no wrong tries.
TEST_P(StoreTest, aVerificationCodeWorksOnceBeforeItExpires) {
  const auto store = database().open();
  const int64_t id = store->createAccount("code@example.com", "hash", std::nullopt);
  store->replaceVerificationCode(id, "right", 1000);
  EXPECT_FALSE(store->useVerificationCode(id, "right", 1000, 5)) << "at the expiry instant";
  // Time 10 is well before the expiry of 1000, so only the removal by the late attempt above
  // explains this refusal.
  EXPECT_FALSE(store->useVerificationCode(id, "right", 10, 5)) << "an expired code is gone";

  store->replaceVerificationCode(id, "right", 1000);
  EXPECT_FALSE(store->useVerificationCode(id, "wrong", 10, 2));
  store->replaceVerificationCode(id, "right", 1000);
  // The last argument is the limit on tries. A count carried over from the previous code would
  // reach 2 here, and the right code on the next line could no longer be expected to work.
  EXPECT_FALSE(store->useVerificationCode(id, "wrong", 10, 2)) << "the new code's first wrong try";
  EXPECT_TRUE(store->useVerificationCode(id, "right", 999, 2));
  EXPECT_FALSE(store->useVerificationCode(id, "right", 999, 2)) << "used once";
  EXPECT_FALSE(store->useVerificationCode(id + 1, "right", 10, 2)) << "an account without a code";
}

// The newest fights stay, oldest first, each with its seed's 64 bits whole.
TEST_P(StoreTest, openFightsKeepTheNewestWithTheirSeeds) {
  const auto store = database().open();
  const int64_t account = store->createAccount("hero@example.com", "", character("c1", "Hero"));
  // The last two seeds have their top bit set and exceed the largest signed 64-bit integer, so
  // they come back right only if the bits survive a signed column.
  const uint64_t seeds[] = {1, 0xFFFF'FFFF'FFFF'FFFFu, 0x8000'0000'0000'0000u};
  for (uint64_t seed : seeds) {
    // The closing 2 is how many open fights to keep: the third opening pushes out seed 1, leaving
    // the other two in order.
    store->changeCharacterOpeningFight(
        account, [](StoredCharacter& c) { --c.record.ene; }, {{"hash", 1, 2}, 500, seed}, 2);
  }
  const auto fights = store->pendingFightsOf("c1");
  ASSERT_EQ(fights.size(), 2u);
  EXPECT_EQ(fights[0].seed, seeds[1]);
  EXPECT_EQ(fights[1].seed, seeds[2]);
  EXPECT_EQ(fights[1].fight.monsterHash, "hash");
  // Each of the three openings took one energy, starting from 0. Dropping the oldest fight does
  // not give its energy back.
  EXPECT_EQ(store->findCharacter("c1")->record.ene, -3);
  EXPECT_THROW(store->changeCharacterOpeningFight(
                   account, [](StoredCharacter&) { throw std::runtime_error("refused"); }, {{"x", 1, 1}, 600, 9}, 2),
               std::runtime_error);
  EXPECT_EQ(store->pendingFightsOf("c1").size(), 2u) << "a refused change opens no fight";
}

TEST_P(StoreTest, valuesNeverChangeTheStatement) {
  const auto store = database().open();
  // Pasted into the SQL, the quote would end the literal and the OR would match each row. Bound as
  // a value, it is merely an address that no account has.
  const std::string hostile = "x' OR '1'='1";
  store->createAccount("real@example.com", "hash", std::nullopt);
  EXPECT_FALSE(store->findAccountByEmail(hostile));
  EXPECT_FALSE(store->removeAccount(hostile));
  EXPECT_TRUE(store->findAccountByEmail("real@example.com"));
}

INSTANTIATE_TEST_SUITE_P(BothDrivers, StoreTest, bothDrivers(), driverOfCase);

}  // namespace
}  // namespace gloomward::server
