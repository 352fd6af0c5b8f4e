/*
 * Checks what one player can read about others: a character's public values, the handling of
 * encoded ids, and the lists of friends and trade offers. Ids are fetched from the running server,
 * and rows no request here creates are inserted straight into its database. The login token passed
 * with a request decides from whose side the data is seen.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "model/Friend.h"
#include "model/Json.h"
#include "model/Negotiation.h"
#include "model/PlayerChar.h"
#include "model/Wrapper.h"
#include "tests/server/support/DatabaseRows.h"
#include "tests/server/support/GameServerFixture.h"

namespace gloomward::test {
namespace {

class OtherCharactersTest : public GameServerFixture {
 protected:
  // Logs in as the account and takes the id from that player's own record. Without an answer the
  // result is an empty string.
  std::string characterIdOf(const TestAccount& account) {
    const auto result = client().get("/chars", login(account));
    return result ? Json::parse(result->body).get<PlayerChar>().id : std::string();
  }

  // Writes rows the way a later feature will (friend requests, trades), straight into the
  // server's database; the server reads them back on the next request.
  void insertRows(const std::string& sql, const std::vector<std::string>& values) {
    // The values are bound to ?1, ?2 and so on in their order, so JSON text with quotes can be
    // passed without escaping.
    DatabaseRows(data_->path()).changeOneRow(sql, values);
  }
};

TEST_F(OtherCharactersTest, anotherCharacterIsShownByItsPublicValues) {
  const std::string buddyId = characterIdOf(buddy_);
  const auto result = client().get("/chars/" + buddyId, login(hero_));
  ASSERT_TRUE(result);
  ASSERT_EQ(result->status, 200) << result->body;
  const auto values = Json::parse(result->body).get<CharValues>();
  EXPECT_EQ(values.nm, "Borin");
  EXPECT_EQ(values.race, "dwarf");
  EXPECT_EQ(values.defenseBuild, std::vector<std::string>(6, " "));
  EXPECT_FALSE(values.inventory.body.empty());
  // Looks at the raw answer, since a private key sent by mistake need not show in the parsed
  // values.
  EXPECT_FALSE(Json::parse(result->body).contains("gold"));
}

// An id from outside is one path segment, however it is written: an encoded "/" or "?" does not
// lead to another endpoint or start a query.
TEST_F(OtherCharactersTest, anEncodedPathParameterArrivesAsOneDecodedSegment) {
  const std::string token = login(hero_);
  struct Case {
    std::string path;
    std::string id;
  };
  // In the last case the encoded "?" belongs to the id and the literal one starts the query, so
  // the id ends as "abc?".
  const std::vector<Case> cases = {
      {"/chars/%2E%2E%2Fitem", "../item"},
      {"/chars/..%2Finventory", "../inventory"},
      {"/chars/abc%3Fsec%3D1", "abc?sec=1"},
      {"/chars/abc%3F?sec=1", "abc?"},
  };
  for (const auto& c : cases) {
    const auto result = client().get(c.path, token);
    ASSERT_TRUE(result) << c.path;
    EXPECT_EQ(result->status, 404) << c.path;
    // The echoed id shows that the character endpoint answered and what it decoded.
    EXPECT_EQ(result->body, "Character not found. id=" + c.id) << c.path;
  }
}

TEST_F(OtherCharactersTest, storedFriendsAndOffersAreListedWithBothParties) {
  const std::string heroId = characterIdOf(hero_);
  const std::string buddyId = characterIdOf(buddy_);
  insertRows("INSERT INTO friends (character_id, other_id, status, created_ms) VALUES (?1, ?2, 1, 0)",
             {heroId, buddyId});
  // The buddy is the sender and the hero the receiver. Price and open price differ, 350 and 100,
  // so mixing them up would be noticed below.
  insertRows(
      "INSERT INTO negotiations (id, sender_id, receiver_id, slot, price, open_price, status, created_ms) "
      "VALUES ('offer-1', ?1, ?2, ?3, 350, '{\"price\":100,\"currency\":\"gold\"}', 'waiting', 1584178013000)",
      {buddyId, heroId, R"({"i":"4","item":{"id":"swo-iron","price":20,"p":"dmg-11","count":1}})"});

  const std::string token = login(hero_);
  const auto friends = client().get("/friends-list", token);
  ASSERT_TRUE(friends);
  const auto list = Json::parse(friends->body).get<Wrapper<Friend>>().items;
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].id, buddyId);
  EXPECT_EQ(list[0].status, 1);
  // The inserted row holds no name, icon or level; these have to come from the buddy's character.
  EXPECT_EQ(list[0].name, "Borin");
  EXPECT_EQ(list[0].icon, "pvp_dwarf_m");
  EXPECT_EQ(list[0].lv, 1);

  const auto offers = client().get("/negotiation/list", token);
  ASSERT_TRUE(offers);
  const auto negotiations = Json::parse(offers->body).get<Wrapper<Negotiation>>().items;
  ASSERT_EQ(negotiations.size(), 1u);
  EXPECT_EQ(negotiations[0].sender.nm, "Borin");
  EXPECT_EQ(negotiations[0].receiver.nm, "Aria");
  EXPECT_EQ(negotiations[0].item.item.id, "swo-iron");
  EXPECT_EQ(negotiations[0].openPrice.price, 100);
  // 1584178013000 ms is 34,013 seconds past midnight UTC, which is 9 h 26 min 53 s.
  EXPECT_EQ(negotiations[0].creation, "2020-03-14T09:26:53Z");

  // The buddy sees the same offer from the other side; the newcomer has no character to ask for.
  const auto buddyOffers = client().get("/negotiation/list", login(buddy_));
  ASSERT_TRUE(buddyOffers);
  // The buddy sent this offer and the hero received it, so the list has to cover both roles.
  EXPECT_EQ(Json::parse(buddyOffers->body).get<Wrapper<Negotiation>>().items.size(), 1u);
}

}  // namespace
}  // namespace gloomward::test
