/*
 * Checks over HTTP what the character endpoints answer about a player's record, builds, trophies
 * and waiting deliveries. A test plants the state it needs through rows(), which works on the
 * fixture's data folder rather than through an endpoint, then logs in and uses the token for its
 * requests. The planted name and the login must belong together: Aria is read with the token of
 * hero_, Borin with that of buddy_. The tests of builds and deliveries end with refused requests
 * and compare the record with its earlier state, so a refusal that changed it would fail.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "model/CharProgress.h"
#include "model/PlayerChar.h"
#include "model/Reward.h"
#include "tests/server/support/CharacterRows.h"
#include "tests/server/support/GameServerFixture.h"

namespace gloomward::test {
namespace {

class CharacterEndpointsTest : public GameServerFixture {
 protected:
  // Uses EXPECT because gtest's ASSERT macros need a function returning void. With no answer at
  // all the caller gets a null Json, so later comparisons fail instead of the test dereferencing
  // an empty result.
  static Json ownRecord(const std::string& token) {
    const auto result = client().get("/chars", token);
    EXPECT_TRUE(result && result->status == 200);
    return result ? Json::parse(result->body) : Json();
  }

  CharacterRows rows() const { return CharacterRows(data_->path()); }
};

TEST_F(CharacterEndpointsTest, theOwnCharacterCarriesEveryFieldInOrder) {
  const Json record = ownRecord(login(hero_));
  // The keys are collected in the order in which Json iterates, so the comparison holds only while
  // Json keeps the order of the parsed text. A type that sorts its keys would put "arenaTickets"
  // first and fail here.
  std::vector<std::string> keys;
  for (const auto& [key, value] : record.items()) keys.push_back(key);
  const std::vector<std::string> expected = {"id",
                                             "nm",
                                             "img",
                                             "race",
                                             "exp",
                                             "gold",
                                             "k",
                                             "gems",
                                             "builds",
                                             "ene",
                                             "lastUpdate",
                                             "arenaTickets",
                                             "lastArenaTicket",
                                             "lvReward",
                                             "skills",
                                             "shop",
                                             "trophies",
                                             "seasonRewarded",
                                             "npcs",
                                             "stash",
                                             "races",
                                             "updateRaceFree",
                                             "borders",
                                             "relics",
                                             "maxEnergy",
                                             "maxLevel",
                                             "mounts",
                                             "mount",
                                             "luckcoin",
                                             "updateRaces"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(record["img"], "human_f");
  // A full character has no refill running, which the record shows as a lastUpdate of 0.
  EXPECT_EQ(record["ene"], record["maxEnergy"]);
  EXPECT_EQ(record["lastUpdate"], 0);
  EXPECT_EQ(record["arenaTickets"], 10);
}

TEST_F(CharacterEndpointsTest, savedBuildsComeBackAndBuildFiveDefends) {
  // One active and one passive skill are planted as owned, so that the refusals below can tell
  // "not owned" from "owned but passive".
  rows().setField("Aria", "skills",
                  Json::array({{{"id", "adv-quick-shot"}, {"lv", 1}}, {{"id", "adv-keen-eye"}, {"lv", 1}}}));
  const std::string token = login(hero_);
  Builds builds;
  builds.selected = 2;
  // Each build has exactly six positions, and a single space marks an empty one. Both are part of
  // the format: five positions are refused further down.
  for (auto* build : {&builds.b1, &builds.b2, &builds.b3, &builds.b4, &builds.b5}) build->assign(6, " ");
  builds.b2[0] = "adv-quick-shot";
  builds.b5[3] = "adv-quick-shot";
  const auto saved = client().post("/chars/builds", Json(builds).dump(), token);
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->status, 200) << saved->body;
  EXPECT_TRUE(saved->body.empty());

  const Json record = ownRecord(token);
  EXPECT_EQ(record["builds"], Json(builds));
  // Another player looks the character up by id. Build 2 is the selected one, so finding b5 in the
  // answer shows that the defending build does not follow the selection.
  const auto values = client().get("/chars/" + record["id"].get<std::string>(), login(buddy_));
  ASSERT_TRUE(values);
  EXPECT_EQ(Json::parse(values->body).get<CharValues>().defenseBuild, builds.b5);

  struct Case {
    const char* what;
    std::string body;
  };
  // Each changed copy differs from the accepted builds in one place, so a refusal can only come
  // from that difference.
  Json unowned = Json(builds);
  unowned["b1"][0] = "war-heavy-strike";
  Json passive = Json(builds);
  passive["b5"][0] = "adv-keen-eye";
  Json short_ = Json(builds);
  short_["b3"] = Json::array({" ", " ", " ", " ", " "});
  Json selected = Json(builds);
  // There are five builds, so 6 is the first number past the end.
  selected["selected"] = 6;
  const std::vector<Case> refused = {{"a skill not owned", unowned.dump()},
                                     {"a passive skill", passive.dump()},
                                     {"five positions", short_.dump()},
                                     {"build 6 selected", selected.dump()},
                                     {"not JSON", "builds"},
                                     {"not a Builds record", R"({"b1":"adv-quick-shot"})"}};
  for (const auto& c : refused) {
    const auto result = client().post("/chars/builds", c.body, token);
    ASSERT_TRUE(result) << c.what;
    EXPECT_EQ(result->status, 400) << c.what;
    // rfind with position 0 matches only at the start of the header, which leaves room for a
    // suffix such as a charset.
    EXPECT_EQ(result->get_header_value("Content-Type").rfind("text/plain", 0), 0u) << c.what;
    EXPECT_FALSE(result->body.empty()) << c.what;
  }
  // None of the six refused bodies may have replaced the builds saved at the start, not even
  // partly.
  EXPECT_EQ(ownRecord(token)["builds"], Json(builds));
}

TEST_F(CharacterEndpointsTest, trophiesOfNowAndOfLastSeason) {
  // The two counts differ, 37 and 120, so an endpoint that answered with the other season's number
  // would be noticed.
  rows().setField("Borin", "trophies", 37);
  rows().setLastSeasonTrophies("Borin", 120);
  const std::string token = login(buddy_);
  const auto now = client().get("/chars/trophies/updated", token);
  const auto last = client().get("/chars/trophiesLastSeason/updated", token);
  ASSERT_TRUE(now && last);
  EXPECT_EQ(Json::parse(now->body).get<TrophiesUpdated>().trophies, 37);
  EXPECT_EQ(Json::parse(last->body).get<TrophiesUpdated>().trophies, 120);

  const auto none = client().get("/chars/trophies/updated", login(newcomer_));
  ASSERT_TRUE(none);
  EXPECT_EQ(none->status, 404);
}

// Builds a waiting delivery of equal swords. Their slot ids stay empty because a slot is chosen
// only on recovery, and the returned Stash is converted to Json on the way out.
Json delivery(const std::string& id, int items, const Valuables& valuables) {
  Stash stash;
  stash.id = id;
  for (int i = 0; i < items; ++i) stash.items.push_back({"", {"swo-iron", 20, "dmg-11", {}, 0, 1, false}});
  stash.valuables = valuables;
  return stash;
}

TEST_F(CharacterEndpointsTest, aRecoveredDeliveryIsAppliedOnceIntoFreeSlots) {
  // The delivery to recover stands in the middle, so that taking out the wrong element or
  // reordering the rest would show. Its valuables {100, 3, 7} are gold, k and gems in that order,
  // as the sums below confirm.
  Json waiting =
      Json::array({delivery("first", 0, {5, 0, 0}), delivery("second", 2, {100, 3, 7}), delivery("too-big", 17, {})});
  // Gold can also come as an item. This one becomes the third item of "second" and is worth 50
  // gold, but takes no slot.
  waiting[1]["items"].push_back(Json(SlotReward{"", {"gold", 0, "", {}, 0, 50, false}}));
  rows().setField("Borin", "stash", waiting);
  const std::string token = login(buddy_);
  const Json before = ownRecord(token);
  const auto inventoryBefore = Json::parse(client().get("/inventory", token)->body).get<Inventory>();

  const auto result = client().get("/chars/stash/recover/second", token);
  ASSERT_TRUE(result);
  ASSERT_EQ(result->status, 200) << result->body;
  const auto answer = Json::parse(result->body).get<Stash>();
  EXPECT_EQ(answer.id, "second");
  ASSERT_EQ(answer.items.size(), 3u);
  // The new character holds an energy drink in "0" and a horn in "1".
  EXPECT_EQ(answer.items[0].slotId, "2");
  EXPECT_EQ(answer.items[1].slotId, "3");
  // The gold item keeps an empty slot id, since it went to the purse and not into the backpack.
  EXPECT_EQ(answer.items[2].slotId, "");

  const Json after = ownRecord(token);
  // 100 from the valuables and 50 from the gold item.
  EXPECT_EQ(after["gold"], before["gold"].get<int>() + 100 + 50);
  EXPECT_EQ(after["k"], before["k"].get<int>() + 3);
  EXPECT_EQ(after["gems"], before["gems"].get<int>() + 7);
  ASSERT_EQ(after["stash"].size(), 2u);
  EXPECT_EQ(after["stash"][0]["id"], "first");
  EXPECT_EQ(after["stash"][1]["id"], "too-big");
  const auto inventory = Json::parse(client().get("/inventory", token)->body).get<Inventory>();
  // Three items were delivered but only the two swords fill slots.
  EXPECT_EQ(inventory.slots.size(), inventoryBefore.slots.size() + 2);

  struct Case {
    std::string path;
    int status;
    std::string text;
  };
  // "second" is gone after its recovery, so asking again cannot pay twice. The encoded slash is
  // decoded and the id compared as it stands, so "../first" does not find "first", which is still
  // waiting. Four slots are filled by now, two from the start and two swords, which leaves 14 of
  // 18 for the 17 items of "too-big".
  const std::vector<Case> refused = {
      {"/chars/stash/recover/second", 404, "No delivery with this id is waiting. id=second"},
      {"/chars/stash/recover/..%2Ffirst", 404, "No delivery with this id is waiting. id=../first"},
      {"/chars/stash/recover/too-big", 400, "This delivery needs 17 free backpack slots; 14 are free."},
  };
  for (const auto& c : refused) {
    const auto again = client().get(c.path, token);
    ASSERT_TRUE(again) << c.path;
    EXPECT_EQ(again->status, c.status) << c.path;
    EXPECT_EQ(again->body, c.text) << c.path;
  }
  // Comparing the whole record covers gold, k, gems and the waiting deliveries at once.
  EXPECT_EQ(ownRecord(token), after);
}

}  // namespace
}  // namespace gloomward::test
