#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "Across.h"
#include "model/PlayerChar.h"
#include "repository/CharRepository.h"
#include "rules/PublicView.h"

using namespace gloomward;

namespace {

std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

}  // namespace

// What the server sends of another character is exactly what the client reads into its public
// values, field by field, and every field the client reads is sent: the other character's
// build 5 as its defence build and its owned skills with the rest.
TEST_F(Across, anotherCharacterReachesTheClientWithEveryPublicField) {
  rows().setField(OTHER, "exp", 15500);
  rows().setField(OTHER, "skills", Json::parse(R"([{"id": "war-toughness", "lv": 2}, {"id": "war-rend", "lv": 1}])"));
  rows().setField(OTHER, "relics", Json::array({1, 7}));
  rows().setField(OTHER, "mount", "wolf");
  rows().setField(OTHER, "builds", Json::parse(R"({"selected": 5, "b1": [" "," "," "," "," "," "],
      "b2": [" "," "," "," "," "," "], "b3": [" "," "," "," "," "," "], "b4": [" "," "," "," "," "," "],
      "b5": ["war-rend"," "," "," "," "," "]})"));
  const PlayerChar held = record(OTHER);
  const Inventory heldItems = inventory(OTHER);
  loadAsClient();

  const auto sent = get("/chars/" + held.id);
  ASSERT_TRUE(sent && sent->status == 200);
  std::optional<CharValues> read;
  CharRepository::GetCharInfoFromId(held.id, [&](CharValues values) { read = std::move(values); });
  ASSERT_TRUE(testsupport::runFramesUntil([&] { return read.has_value(); })) << server().output();

  EXPECT_EQ(keysOf(Json::parse(sent->body)), keysOf(Json(CharValues{})));
  EXPECT_EQ(Json(*read), Json(GetPublicValues(held, heldItems)));
  EXPECT_EQ(read->defenseBuild, held.builds.b5);
  EXPECT_EQ(read->skills.size(), 2u);
}
