/*
 * Follows the requests of a starting game client: the time and the parameters without a token,
 * then login, the character and the lists and records loaded after it. Answers are parsed into the
 * model types, so the tests check that the JSON fits those types as well as the status. Two
 * accounts show the difference a character makes: hero_ has one, while newcomer_ can log in but
 * has nothing to load.
 */
#include <chrono>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

#include "model/Auth.h"
#include "model/Chest.h"
#include "model/Friend.h"
#include "model/GameParams.h"
#include "model/GemShop.h"
#include "model/ItemDetails.h"
#include "model/Json.h"
#include "model/League.h"
#include "model/Monster.h"
#include "model/Mount.h"
#include "model/NPCLevel.h"
#include "model/Negotiation.h"
#include "model/PlayerChar.h"
#include "model/Relic.h"
#include "model/Skill.h"
#include "model/Wrapper.h"
#include "tests/server/support/GameServerFixture.h"

namespace gloomward::test {
namespace {

// Compares only the beginning, because a charset may follow the type. Callers make sure there is
// an answer before they dereference it.
bool isPlainText(const httplib::Response& response) {
  return response.get_header_value("Content-Type").starts_with("text/plain");
}

class StartupRoadTest : public GameServerFixture {};

TEST_F(StartupRoadTest, timeIsPlainTextUnixMilliseconds) {
  const auto result = client().get("/time");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_TRUE(isPlainText(*result));
  // The whole body has to be digits, so quotes, a sign or a line break would fail. This also keeps
  // std::stoll below from throwing on text that is no number.
  ASSERT_TRUE(std::regex_match(result->body, std::regex(R"(\d+)"))) << result->body;
  const auto now =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // Allows a minute either way. A time in seconds would be about a thousand times too small and
  // fail.
  EXPECT_NEAR(static_cast<double>(std::stoll(result->body)), static_cast<double>(now), 60'000.0);
}

TEST_F(StartupRoadTest, paramsNeedNoTokenAndNameTheVersion) {
  const auto result = client().get("/params");
  ASSERT_TRUE(result);
  ASSERT_EQ(result->status, 200) << result->body;
  const auto params = Json::parse(result->body).get<GameParams>();
  EXPECT_EQ(params.version, "2020.03.14");
  EXPECT_GT(params.timePerEnergyMinutes, 0);
  EXPECT_EQ(params.slotsPrices.size(), 9u);
}

TEST_F(StartupRoadTest, loginThenCharsGivesTheAccountsCharacter) {
  const auto answer = client().post("/auth", Json(RequestAuth{hero_.email, hero_.password}).dump());
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->status, 200) << answer->body;
  const auto auth = Json::parse(answer->body).get<AuthResponse>();
  // Must stop the test if it fails, since chars[0] is read below.
  ASSERT_EQ(auth.chars.size(), 1u);

  const auto result = client().get("/chars", auth.jwt);
  ASSERT_TRUE(result);
  ASSERT_EQ(result->status, 200) << result->body;
  const auto hero = Json::parse(result->body).get<PlayerChar>();
  EXPECT_EQ(hero.id, auth.chars[0]);
  EXPECT_EQ(hero.nm, "Aria");
  EXPECT_EQ(hero.race, "human");
  EXPECT_EQ(hero.img, "human_f");
  EXPECT_EQ(hero.exp, 0);
  EXPECT_GT(hero.maxEnergy, 0);
  // A fresh character starts with full energy. The line before rules out that both values are
  // merely 0.
  EXPECT_EQ(hero.ene, hero.maxEnergy);
  // Expects six strings of one space each; neither an empty list nor empty strings would pass.
  EXPECT_EQ(hero.builds.b5, std::vector<std::string>(6, " "));
}

// Having no character is not an error at this endpoint: the answer is 200 with an empty object,
// which parses into a PlayerChar without an id. A client can tell from the empty id that there is
// no character yet.
TEST_F(StartupRoadTest, anAccountWithoutCharacterGetsNoCharacterRecord) {
  const std::string token = login(newcomer_);
  const auto answer = client().post("/auth", Json(RequestAuth{newcomer_.email, newcomer_.password}).dump());
  ASSERT_TRUE(answer);
  EXPECT_TRUE(Json::parse(answer->body).get<AuthResponse>().chars.empty());

  const auto result = client().get("/chars", token);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->body, "{}");
  EXPECT_TRUE(Json::parse(result->body).get<PlayerChar>().id.empty());
}

// Parses every entry into Record before counting, so an entry that does not fit the type makes the
// test fail. Each instantiation has the same signature, which lets the loader table hold them as
// plain function pointers.
template <typename Record>
size_t listSize(const std::string& body) {
  return Json::parse(body).get<Wrapper<Record>>().items.size();
}

// The fifteen loaders of the start-up road, each read with the record its client reads.
TEST_F(StartupRoadTest, everyLoaderAnswersWithContent) {
  const std::string token = login(hero_);
  struct Loader {
    const char* path;
    size_t (*count)(const std::string& body);
    size_t atLeast;
  };
  // The last column is a minimum, so content can be added without touching the test. It is 0 for
  // the friends and the negotiations, which may be empty.
  const std::vector<Loader> lists = {
      {"/friends-list", listSize<Friend>, 0},
      {"/monsters", listSize<MonsterBattle>, 20},
      {"/item", listSize<ItemDetails>, 60},
      {"/skill", listSize<Skill>, 24},
      {"/gem-shop", listSize<ProductGemShop>, 1},
      {"/reward/chests", listSize<ChestDetails>, 4},
      {"/npc", listSize<NPCImprovement>, 7},
      {"/relic", listSize<Relic>, 6},
      {"/mounts", listSize<MountDetails>, 3},
      {"/season/leagues", listSize<League>, 5},
      {"/negotiation/list", listSize<Negotiation>, 0},
  };
  for (const auto& loader : lists) {
    const auto result = client().get(loader.path, token);
    ASSERT_TRUE(result) << loader.path;
    ASSERT_EQ(result->status, 200) << loader.path << ": " << result->body;
    // Needed beside the count: where the minimum is 0 the comparison below holds for every size,
    // and only this line shows that the answer is a list.
    EXPECT_TRUE(Json::parse(result->body).contains("items")) << loader.path;
    EXPECT_GE(loader.count(result->body), loader.atLeast) << loader.path;
  }

  const auto inventory = client().get("/inventory", token);
  ASSERT_TRUE(inventory);
  ASSERT_EQ(inventory->status, 200);
  EXPECT_FALSE(Json::parse(inventory->body).get<Inventory>().body.empty());

  const auto trees = client().get("/skill/tree", token);
  ASSERT_TRUE(trees);
  ASSERT_EQ(trees->status, 200);
  EXPECT_FALSE(Json::parse(trees->body).get<Trees>().mage.col1.row1.empty());

  const auto details = client().get("/negotiation/details", token);
  ASSERT_TRUE(details);
  ASSERT_EQ(details->status, 200);
  EXPECT_EQ(Json::parse(details->body).get<NegotiationDetails>().openPrice.size(), 7u);

  // This endpoint needs no token, but it must also answer a client that sends one.
  const auto time = client().get("/time", token);
  ASSERT_TRUE(time);
  EXPECT_EQ(time->status, 200);
}

TEST_F(StartupRoadTest, catalogueAnswersLeaveServerOnlyDataOut) {
  const auto result = client().get("/monsters", login(hero_));
  ASSERT_TRUE(result);
  const Json first = Json::parse(result->body)["items"][0];
  // The loot and the gold range stay on the server. The check on power shows that the entry still
  // carries the data a client needs and was not simply emptied.
  EXPECT_FALSE(first.contains("loot"));
  EXPECT_FALSE(first.contains("goldMin"));
  EXPECT_GT(first["power"].get<int>(), 0);
}

// The token is good, so the answer is 404 for the character that is not there, not the 401 of a
// refused token.
TEST_F(StartupRoadTest, loadersNeedACharacter) {
  const auto result = client().get("/inventory", login(newcomer_));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 404);
  EXPECT_TRUE(isPlainText(*result));
}

}  // namespace
}  // namespace gloomward::test
