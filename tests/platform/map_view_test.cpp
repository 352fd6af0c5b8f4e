/*
 * Checks the map view with simulated frames and pointer events. The tests wait until the view is
 * ready where they need ground or sprites, and set the pivot and camera directly where only the
 * geometry counts. Screen and ground positions are checked against each other, taps through
 * counters on the markers, and drawing through a recorder that keeps pictures and texts in the
 * order they were drawn.
 */
#include <cmath>

#include "DrawRecorder.h"
#include "MapViewWorld.h"
#include "platform/map/WorldTapTarget.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Counts the taps that reach its object.
struct TapCounter : platform::WorldTapTarget {
  int taps = 0;
  void onWorldTap() override { ++taps; }
};

TEST_F(MapViewWorld, theOriginIsWhereThePlayerStoodAndReadyIsCalledOnce) {
  int calls = 0;
  view->onReady([&calls] { ++calls; });
  untilReady();
  // Frames beyond the ready one, to catch a listener that is called again.
  frames(30);
  EXPECT_EQ(calls, 1);
  Vec3 origin = view->geoToWorld(platform::DEFAULT_START.latitude, platform::DEFAULT_START.longitude);
  EXPECT_NEAR(origin.x, 0, 1e-3);
  EXPECT_NEAR(origin.z, 0, 1e-3);
}

TEST_F(MapViewWorld, aListenerAddedOnceReadyIsCalledOnceInALaterFrame) {
  untilReady();
  int calls = 0;
  view->onReady([&calls] { ++calls; });
  // Not called from inside onReady itself: code that adds a listener can finish its own work
  // before the call comes.
  EXPECT_EQ(calls, 0);
  frames(5);
  EXPECT_EQ(calls, 1);
}

TEST_F(MapViewWorld, anExtractThatCannotBeReadIsLoggedAndTheDrawnGroundShown) {
  // Set before the frames that make the view ready, so the failed extract is what it falls back
  // from.
  view->mapData = "/no/such/extract.osm.pbf";
  untilReady();
  EXPECT_EQ(view->describe(), "drawn ground");
  EXPECT_TRUE(logged("Map data /no/such/extract.osm.pbf not used: no such file")) << logLines.back();
}

TEST_F(MapViewWorld, notReadyWhileNoLocationIsKnown) {
  // Without permission no location arrives, and without a location the projection has nothing to
  // take as its origin.
  permit(platform::LocationPermissionService::Start::Denied);
  frames(60);
  EXPECT_FALSE(view->isReady());
  EXPECT_FALSE(view->projection().hasOrigin());
}

struct Turn {
  const char* name;
  float yaw;
  Vec3 point;      // ten units from the pivot
  Vec2 direction;  // where it shows from the pivot on the screen (y down)
};

// Turns the pivot by the yaw of the row and looks at where a point ten units away shows from it.
class MapYaw : public MapViewWorld, public ::testing::WithParamInterface<Turn> {};

TEST_P(MapYaw, turnsTheViewClockwiseSeenFromAbove) {
  frames(2);
  pivot->transform().localEulerAngles.y = GetParam().yaw;
  // No frame runs after the turn, so the view has to work from the pivot's present angle, not from
  // one kept since the last frame.
  Vec2 shown = view->worldToScreen(GetParam().point) - view->pivotScreenPosition();
  float length = std::hypot(shown.x, shown.y);
  ASSERT_GT(length, 1);
  // Perspective squeezes depth, so only the direction's sign pattern is exact.
  EXPECT_NEAR(shown.x / length, GetParam().direction.x, 0.05);
  EXPECT_NEAR(shown.y / length, GetParam().direction.y, 0.05);
}

// With a yaw of 90 the camera looks east, so a point in the east shows straight up, which is {0,
// -1} with y pointing down, and north moves to the left.
INSTANTIATE_TEST_SUITE_P(Table, MapYaw,
                         ::testing::Values(Turn{"northIsUp", 0, {0, 0, 10}, {0, -1}},
                                           Turn{"eastIsRight", 0, {10, 0, 0}, {1, 0}},
                                           Turn{"turnedEastIsUp", 90, {10, 0, 0}, {0, -1}},
                                           Turn{"turnedNorthIsLeft", 90, {0, 0, 10}, {-1, 0}},
                                           Turn{"turnedRoundSouthIsUp", 180, {0, 0, -10}, {0, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapViewWorld, theGroundUnderAScreenPointProjectsBackToIt) {
  frames(2);
  // Away from the origin, so that a calculation that leaves out the pivot's position would be
  // noticed.
  pivot->transform().localPosition = {40, 0, -25};
  for (float yaw : {0.f, 37.f, -120.f})
    for (auto [height, pitch] : {std::pair{17.f, 26.2f}, std::pair{45.f, 50.f}}) {
      pivot->transform().localEulerAngles.y = yaw;
      camera->transform().localPosition.y = height;
      camera->transform().localEulerAngles.x = pitch;
      auto under = view->screenToGround(view->pivotScreenPosition());
      ASSERT_TRUE(under);
      EXPECT_NEAR(under->x, 40, 0.01) << "the pivot is drawn where it is";
      EXPECT_NEAR(under->z, -25, 0.01);
      // Points from the middle of the screen downwards, where there is ground to hit even with the
      // flattest camera.
      for (Vec2 at : {Vec2{100, 1800}, Vec2{900, 1500}, Vec2{540, 1000}}) {
        auto ground = view->screenToGround(at);
        ASSERT_TRUE(ground) << at.x << "," << at.y;
        Vec2 back = view->worldToScreen(*ground);
        EXPECT_NEAR(back.x, at.x, 0.1);
        EXPECT_NEAR(back.y, at.y, 0.1);
      }
    }
}

TEST_F(MapViewWorld, theSkyHasNoGround) {
  frames(2);
  camera->transform().localPosition.y = 17;
  camera->transform().localEulerAngles.x = 26.2f;
  // With the camera low and flat, a ray through the top edge of the screen never meets the ground,
  // so there is no point to return.
  EXPECT_FALSE(view->screenToGround({540, 0}));
}

TEST_F(MapViewWorld, aTapOnASpriteReachesItsTargetADragDoesNot) {
  untilReady();
  auto& marker = addMarker("m", {0, 0, 8}, 2);  // about 40 canvas units high
  auto& target = marker.addComponent<TapCounter>();
  int presses = 0, holds = 0, releases = 0;
  view->onPress = [&presses](const engine::PointerEvent&) { ++presses; };
  view->onHold = [&holds](const engine::PointerEvent&) { ++holds; };
  view->onRelease = [&releases](const engine::PointerEvent&) { ++releases; };
  frames();
  // The middle of the picture, which stands on the marker's point.
  Vec2 foot = view->worldToScreen({0, 0, 8});
  // Half of the picture's height of about 40 above its foot, so the point lies in the middle of
  // the sprite.
  Vec2 on{foot.x, foot.y - 20};
  engine->input().pointerDown(on);
  engine->input().pointerUp(on);
  EXPECT_EQ(target.taps, 1);

  engine->input().pointerDown(on);
  // A move of 200 units between press and release is what makes this a drag.
  engine->input().pointerMove({on.x + 200, on.y});
  engine->input().pointerUp({on.x + 200, on.y});
  EXPECT_EQ(target.taps, 1) << "a drag turns the camera, it taps nothing";
  // One press from the tap and one from the drag: the camera callbacks hear both, whether or not a
  // target was tapped.
  EXPECT_EQ(presses, 2) << "a press on a sprite is still a press for the camera";
  EXPECT_GT(holds, 0);
  EXPECT_EQ(releases, 2);

  // About 35 units to the side is past the small picture but still within the wider area that
  // counts as a hit; 60 units is outside it.
  Vec2 beside{foot.x + 35, foot.y - 20};
  engine->input().pointerDown(beside);
  engine->input().pointerUp(beside);
  EXPECT_EQ(target.taps, 2) << "a small picture is a finger's width to hit";
  Vec2 away{foot.x + 60, foot.y - 20};
  engine->input().pointerDown(away);
  engine->input().pointerUp(away);
  EXPECT_EQ(target.taps, 2) << "beside it is not on it";

  // No frame runs between hiding and pressing, so the tap itself has to notice that the marker is
  // inactive.
  marker.setActive(false);
  engine->input().pointerDown(on);
  engine->input().pointerUp(on);
  EXPECT_EQ(target.taps, 2) << "a hidden marker is not tapped";
}

// Both sprites cover the point that is tapped. The counter of the nearer one sits on the parent of
// the object with the picture, so the hit has to be passed up to reach it.
TEST_F(MapViewWorld, ofTwoOverlappingSpritesTheNearerIsTappedAndAnAncestorsTargetCounts) {
  untilReady();
  auto& far = addMarker("far", {0, 0, 9}, 6);
  auto& farTarget = far.addComponent<TapCounter>();
  engine::GameObject& near = markers->addChild("near");
  near.transform().localPosition = {0, 0, 7};
  auto& nearTarget = near.addComponent<TapCounter>();
  auto& img = near.addChild("img").addComponent<platform::WorldSprite>();
  img.picture = "Images/ui/gold";
  img.size = 6;
  frames();
  Vec2 foot = view->worldToScreen({0, 0, 7});
  // 40 units above the near marker's foot, where the two large pictures overlap.
  engine->input().pointerDown({foot.x, foot.y - 40});
  engine->input().pointerUp({foot.x, foot.y - 40});
  EXPECT_EQ(nearTarget.taps, 1);
  EXPECT_EQ(farTarget.taps, 0);
}

// The markers are added as near, far, middle, so the right order can come only from sorting by
// depth, not from the order of adding.
TEST_F(MapViewWorld, spritesAreDrawnFarToNearWithTheirNamesBelow) {
  untilReady();
  addMarker("near", {-3, 0, 2}).getComponent<platform::WorldSprite>()->label = "Near";
  addMarker("far", {3, 0, 30}).getComponent<platform::WorldSprite>()->label = "Far";
  addMarker("middle", {0, 0, 12}).getComponent<platform::WorldSprite>()->label = "Middle";
  addMarker("hidden", {0, 0, 8}).setActive(false);
  addMarker("behind", {0, 0, -200});
  frames();
  DrawRecorder recorder;
  view->draw(recorder);
  // The pictures in the view's light (the others are their dark edges).
  std::vector<float> bottoms;
  for (auto& picture : recorder.pictures)
    if (picture.tint == view->light) bottoms.push_back(picture.rect.y + picture.rect.h);
  // Five markers were added, and two of them must be missing.
  ASSERT_EQ(bottoms.size(), 3u) << "the hidden marker and the one behind the camera are not drawn";
  EXPECT_LT(bottoms[0], bottoms[1]) << "far first, higher on the screen";
  EXPECT_LT(bottoms[1], bottoms[2]);
  std::vector<std::string> names;
  // The same text several times in a row counts as one name, so the comparison is about order, not
  // about how often a label is drawn.
  for (auto& [rect, text] : recorder.texts)
    if (names.empty() || names.back() != text) names.push_back(text);
  EXPECT_EQ(names, (std::vector<std::string>{"Far", "Middle", "Near"}));
  Vec2 foot = view->worldToScreen({-3, 0, 2});
  // The last text belongs to the nearest marker, so its foot is the one to compare with; one unit
  // is allowed for rounding.
  EXPECT_GE(recorder.texts.back().first.y, foot.y - 1) << "a name sits under its picture";
}

TEST_F(MapViewWorld, theWheelIsReported) {
  frames(2);
  float lines = 0;
  view->onWheel = [&lines](float l) { lines += l; };
  // The amount has to arrive with its sign, since the sign tells the two directions of the wheel
  // apart.
  engine->input().scroll({540, 900}, -2);
  EXPECT_EQ(lines, -2);
}

}  // namespace
