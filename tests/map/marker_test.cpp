/*
 * Tests the markers on the home map: when one is in reach, what it remembers of its record, and
 * what a tap opens. MarkerTest adds a "Player" root to the loaded scene and places monsters at a
 * chosen distance from it. Taps are sent straight to the marker's MonsterClick, and their effect
 * is read from the list of loaded scenes and the values in GameSession. The map lock and the touch
 * hook are shared state that must be put back.
 */
#include <gtest/gtest.h>

#include "MapWorld.h"
#include "map/MapObjects.h"
#include "map/MonsterClick.h"
#include "platform/map/WorldSprite.h"
#include "ui/GameSession.h"
#include "ui/LockUtil.h"

using gloomward::MonsterClick;

namespace {

struct MarkerTest : ::testing::Test, MapWorld {
  engine::GameObject& player = engine.scenes().topScene()->createRoot("Player");

  // Unlocks even when a test ends early, as the lock would carry over to the next one.
  ~MarkerTest() override { gloomward::LockUtil::UnlockMap(); }

  // A monster marker `distance` world units east of the player.
  engine::GameObject& monsterAt(float distance, const std::string& hash = "h1") {
    engine::GameObject& marker = gloomward::MapService::AddMonster(WEAK, hash, ORIGIN_LAT, ORIGIN_LON);
    // Overrides the place worked out from the coordinates, so the distance is exact; the frame
    // then lets the marker react to it.
    marker.transform().localPosition = {distance, 0, 0};
    frames();
    return marker;
  }
  // Runs a frame first so that a scene asked for by a tap is in the list. Each name is followed by
  // a space, hence "Home Pre-Battle " in the expectations.
  std::string scenesLoaded() {
    frames();
    std::string names;
    for (const auto& scene : engine.scenes().scenes()) names += scene->name() + " ";
    return names;
  }
};

TEST_F(MarkerTest, reachAtTheDefaultMapRangeIsStrictlyInside22Units) {
  // 21.9 and 22.0 sit on either side of the limit; the second must already be out.
  const struct {
    float distance;
    bool inReach;
  } cases[] = {{0, true}, {21.9f, true}, {22.0f, false}, {30, false}};
  for (const auto& c : cases) {
    engine::GameObject& marker = monsterAt(c.distance);
    auto* click = marker.getComponent<MonsterClick>();
    EXPECT_EQ(click->IsCircleColliding(), c.inReach) << c.distance;
    const engine::Color expected = c.inReach ? MonsterClick::IN_REACH : MonsterClick::OUT_OF_REACH;
    EXPECT_EQ(click->circleFill->ringColor, expected) << "the ring's colour at " << c.distance;
    // Each pass adds a marker with the same hash "h1", so the old one is removed first.
    marker.destroy();
  }
}

// Hashes and place ids may hold "_": the marker knows its record, not a guess from its name.
TEST_F(MarkerTest, aMarkerKeepsIdHashAndTypeFromItsRecord) {
  engine::GameObject& monster = monsterAt(5, "horn_7_b");
  auto* click = monster.getComponent<MonsterClick>();
  // The name joins kind and hash with "_". Splitting "1_horn_7_b" at each one would give four
  // parts and lose the hash.
  EXPECT_EQ(monster.name(), "1_horn_7_b");
  EXPECT_EQ(click->id, "1");
  EXPECT_EQ(click->hash, "horn_7_b");
  EXPECT_EQ(click->type, "monster");

  // The place's id "c_9" becomes the marker's hash, and its type comes out as "dungeon" though the
  // record is named "Crypt".
  gloomward::MapNPC crypt{place("Crypt", "c_9", 5, "crypt"), nowMs, {}};
  engine::GameObject& marker = gloomward::MapService::AddNPC(crypt, ORIGIN_LAT, ORIGIN_LON);
  frames();
  click = marker.getComponent<MonsterClick>();
  EXPECT_EQ(click->type, "dungeon");
  EXPECT_EQ(click->hash, "c_9");
  EXPECT_NE(marker.findChild("exclamation"), nullptr);
  EXPECT_FLOAT_EQ(marker.findChild("img")->transform().localPosition.y, 3.64f) << "a dungeon stands raised";
}

TEST(MarkerTypes, theTypeOfANamesFirstPart) {
  const struct {
    const char* first;
    const char* type;
  } cases[] = {
      {"merchant", "merchant"}, {"blacksmith", "blacksmith"}, {"jeweler", "jeweler"}, {"Lost Dungeon", "dungeon"},
      {"Crypt", "dungeon"},     {"Tomb", "monster"},          {"12", "monster"}};
  for (const auto& c : cases) EXPECT_EQ(MonsterClick::TypeOf(c.first), c.type) << c.first;
}

TEST_F(MarkerTest, aTapInReachOpensPreBattleOnTopWithTheMonsterSaved) {
  // At 10 units the marker is well in reach. Home stays loaded beneath the new scene, and the kind
  // is saved as the text "1".
  monsterAt(10, "h42").getComponent<MonsterClick>()->onWorldTap();
  EXPECT_EQ(scenesLoaded(), "Home Pre-Battle ");
  EXPECT_EQ(gloomward::GameSession::getString("monster-id"), "1");
  EXPECT_EQ(gloomward::GameSession::getString("monster-hash"), "h42");
  EXPECT_EQ(gloomward::GameSession::getString("battle-type"), "monster");
}

TEST_F(MarkerTest, aTapOutOfReachOrOnALockedMapOpensNothing) {
  // Exactly on the limit, with the map unlocked, so distance alone stops the tap. The next two
  // markers stand at 3 units, where only the lock or the touch hook can be the cause.
  monsterAt(22).getComponent<MonsterClick>()->onWorldTap();
  EXPECT_EQ(scenesLoaded(), "Home ") << "out of reach";
  gloomward::LockUtil::LockMap();
  monsterAt(3).getComponent<MonsterClick>()->onWorldTap();
  EXPECT_EQ(scenesLoaded(), "Home ") << "the map is locked";
  gloomward::LockUtil::UnlockMap();
  // A static hook that answers whether the touch hit the interface; it is set back to null before
  // the check so that later taps are not refused.
  MonsterClick::touchHittingUI = [] { return true; };
  monsterAt(3).getComponent<MonsterClick>()->onWorldTap();
  MonsterClick::touchHittingUI = nullptr;
  EXPECT_EQ(scenesLoaded(), "Home ") << "the touch began on the interface";
}

}  // namespace
