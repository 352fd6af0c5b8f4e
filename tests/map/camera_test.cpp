/*
 * Tests how the map camera reacts to height changes, pinches, the wheel and drags, along with the
 * compass and the daylight values. CameraTest adds a pivot and its child camera to the loaded Home
 * scene: the pivot's y angle is the yaw, and the child's height and x angle are the zoom and
 * pitch. Input reaches the controller through the map view or the engine's touch input and takes
 * effect over frames. The remembered yaw and the map lock are shared by the whole process, so the
 * fixture resets both.
 */
#include <gtest/gtest.h>

#include "MapWorld.h"
#include "map/CameraRotation.h"
#include "map/DayNight.h"
#include "map/RotateWithCamera.h"
#include "ui/LockUtil.h"

using gloomward::CameraRotation;

namespace {

// A camera pivot with its camera at a height, and the controller over the world's map view.
struct CameraTest : ::testing::Test, MapWorld {
  // MapWorld is a base, so the engine and its loaded scene already exist when these members are
  // made.
  engine::GameObject& pivot = engine.scenes().topScene()->createRoot("CameraPivot");
  engine::GameObject& camera = pivot.addChild("Camera");
  CameraRotation& rotation = pivot.addComponent<CameraRotation>();

  CameraTest() {
    // The controller gets its pivot, camera and view before the first frame that could use them.
    rotation.cameraNode = &pivot;
    rotation.camera = &camera;
    rotation.map = view;
    camera.transform().localPosition.y = 30;
    frames();
  }
  ~CameraTest() override {
    // A static outlives the fixture; a yaw left here would turn the pivot of the next test.
    CameraRotation::LAST_MAP_ROTATION_Y = 0;
    gloomward::LockUtil::UnlockMap();
  }
  float height() const { return camera.transform().localPosition.y; }
  float pitch() const { return camera.transform().localEulerAngles.x; }
};

// The expected pitch is linear in the height, 0.85 degrees a unit from 26.2 at the lower limit of
// 17: at 31 it is 26.2 + 14 * 0.85 = 38.1, and at the upper limit of 45 it is 50.
TEST_F(CameraTest, heightIsClampedAndThePitchFollowsIt) {
  const struct {
    float raiseBy;
    float height;
    float pitch;
  } cases[] = {{100, 45, 50}, {-100, 17, 26.2f}, {1, 31, 38.1f}, {0, 30, 37.25f}};
  for (const auto& c : cases) {
    // Back to 30 so that each case starts alike and does not add to the one before.
    camera.transform().localPosition.y = 30;
    rotation.Raise(c.raiseBy);
    EXPECT_FLOAT_EQ(height(), c.height) << "raised by " << c.raiseBy;
    EXPECT_NEAR(pitch(), c.pitch, 1e-4) << "raised by " << c.raiseBy;
  }
}

// Only the fingers' vertical distance zooms: side by side at one height they do nothing.
TEST_F(CameraTest, aPinchZoomsByTheVerticalDistanceOnly) {
  // A vertical gap growing from 200 to 400 raises the camera by 8, and shrinking from 400 to 200
  // lowers it by 8: one unit for 25 pixels.
  const struct {
    const char* what;
    engine::Vec2 a0, b0, a1, b1;
    float height;
  } cases[] = {
      {"side by side, moving apart", {400, 900}, {600, 900}, {200, 900}, {800, 900}, 30},
      {"one above the other, moving apart", {500, 800}, {500, 1000}, {500, 700}, {500, 1100}, 38},
      {"one above the other, coming together", {500, 700}, {500, 1100}, {500, 800}, {500, 1000}, 22},
  };
  for (const auto& c : cases) {
    camera.transform().localPosition.y = 30;
    engine::Input& input = engine.input();
    input.touchDown(1, c.a0);
    input.touchDown(2, c.b0);
    // This frame lets the controller see the starting gap; the move after it is measured against
    // that.
    frames();
    input.touchMove(1, c.a1);
    input.touchMove(2, c.b1);
    frames();
    // Both fingers are lifted, with a frame to notice it, so the next case begins a new pinch.
    input.touchUp(1);
    input.touchUp(2);
    frames();
    EXPECT_FLOAT_EQ(height(), c.height) << c.what;
  }
}

TEST_F(CameraTest, theWheelRaisesTheCameraANotchAUnitAndNotWhileTheMapIsLocked) {
  view->onWheel(2);
  frames();
  EXPECT_FLOAT_EQ(height(), 32);
  gloomward::LockUtil::LockMap();
  view->onWheel(2);
  // The frame passes while the map is locked. Had the two notches been kept, the frame after
  // unlocking would bring the height to 34.
  frames();
  gloomward::LockUtil::UnlockMap();
  frames();
  EXPECT_FLOAT_EQ(height(), 32) << "a turn of the wheel under a panel is not kept for later";
}

TEST(CameraAngles, pointerAngleFromThePivot) {
  const engine::Vec2 pivot{500, 1000};
  // Screen y grows downwards, so a pointer above the pivot (y 900 against 1000) is at +90 and one
  // below at -90; angles grow counterclockwise from the right.
  const struct {
    engine::Vec2 pointer;
    float degrees;
  } cases[] = {{{600, 1000}, 0}, {{500, 900}, 90}, {{400, 1000}, 180}, {{500, 1100}, -90}, {{600, 1100}, -45}};
  for (const auto& c : cases)
    EXPECT_NEAR(CameraRotation::PointerAngle(pivot, c.pointer), c.degrees, 1e-4) << c.pointer.x << "," << c.pointer.y;
}

TEST_F(CameraTest, aDragAroundThePivotTurnsTheViewAndTheYawIsKept) {
  const engine::Vec2 centre = view->pivotScreenPosition();
  // The pointer goes from right of the pivot (0 degrees) to above it (90 degrees), so the view
  // turns by the difference, 90. Points are relative to the pivot's place on screen, whatever the
  // layout.
  view->onPress({centre + engine::Vec2{200, 0}, {}, {}, nullptr});
  view->onHold({centre + engine::Vec2{0, -200}, {}, {}, nullptr});
  view->onRelease({centre + engine::Vec2{0, -200}, {}, {}, nullptr});
  EXPECT_NEAR(pivot.transform().localEulerAngles.y, 90, 1e-3);
  EXPECT_NEAR(CameraRotation::LAST_MAP_ROTATION_Y, 90, 1e-3) << "kept for the next opening of the map";
}

// The north button turns the view back to north, and the next opening of the map with it.
TEST_F(CameraTest, theNorthButtonAlsoResetsTheRememberedYaw) {
  // Starts from a yaw other than 0, or the reset would prove nothing.
  rotation.Rotate(135);
  auto& north = engine.scenes().topScene()->createRoot("north").addComponent<gloomward::ResetCompass>();
  north.camera = &pivot;
  north.ResetCamera();
  EXPECT_EQ(pivot.transform().localEulerAngles.y, 0);
  EXPECT_EQ(CameraRotation::LAST_MAP_ROTATION_Y, 0);
  engine::GameObject& reopened = engine.scenes().topScene()->createRoot("CameraPivot2");
  auto& again = reopened.addComponent<CameraRotation>();
  again.cameraNode = &reopened;
  // An angle that is neither the old yaw nor north: reading 0 after the frame shows that the
  // remembered yaw replaced it.
  reopened.transform().localEulerAngles.y = 77;
  frames();
  EXPECT_EQ(reopened.transform().localEulerAngles.y, 0) << "a reopened map faces north";
}

TEST_F(CameraTest, theCompassNeedleTurnsWithThePivot) {
  auto& needle = engine.scenes().topScene()->createRoot("needle").addComponent<gloomward::RotateWithCamera>();
  needle.camera = &pivot;
  rotation.Rotate(-30);
  frames();
  // The pivot's yaw of -30 about y is read on the needle's z as 330, the same direction within
  // 0..360.
  EXPECT_FLOAT_EQ(needle.gameObject().transform().localEulerAngles.z, 330);
}

TEST(DayNightLight, lightValuesThroughTheDay) {
  const struct {
    float hour;
    // The value at 5 h lies midway between 70 at 4 h and 220 at 6 h, so dawn is a ramp and not a
    // step; 23.99 checks the end of the day.
    int value;
  } cases[] = {{0, 70}, {4, 70}, {5, 145}, {6, 220}, {12.5f, 255}, {17, 220}, {18, 180}, {20, 70}, {23.99f, 70}};
  for (const auto& c : cases) EXPECT_EQ(gloomward::DayNight::LightValue(c.hour), c.value) << c.hour << " h";
}

}  // namespace
