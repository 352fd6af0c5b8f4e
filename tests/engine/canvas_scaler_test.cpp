/*
 * Checks how a fixed 1080 by 1920 canvas fits into windows of other shapes, first as plain
 * arithmetic and then through layout, drawing and input. A table of window sizes drives the scaler
 * directly. The remaining tests each build the same landscape scene, which has run one frame by
 * the time they read rectangles, recorded fills or click counts. Scene positions are in canvas
 * units, so a point in the left margin has a negative x yet still lies inside the view.
 */
#include <gtest/gtest.h>
#include <vector>

#include "SilentPainter.h"
#include "TestScene.h"
#include "engine/core/CanvasScaler.h"
#include "engine/ui/Draw.h"
#include "engine/ui/Input.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

constexpr Vec2 REFERENCE{1080, 1920};

struct ShapeCase {
  // Becomes the test's name suffix, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  Vec2 view;
  // Pixels per canvas unit: the smaller of the width and height ratios, so neither side overflows.
  float scale;
  // The canvas's top left corner in window pixels, half of the space left over on each axis.
  Vec2 offset;
  // The whole window in canvas units; its origin is minus the offset divided by the scale.
  Rect viewRect;
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

// Which clip rectangle was in force when each rectangle was filled.
struct ClipRecorder : SilentPainter {
  std::vector<Rect> clips;
  std::vector<std::pair<Rect, Rect>> fills;  // the filled rectangle, the clip then
  // Records the innermost clip as it was pushed, not intersected with outer ones; an empty
  // rectangle means no clip was in force.
  void fillRect(const Rect& r, Color, float) override { fills.emplace_back(r, clips.empty() ? Rect{} : clips.back()); }
  void pushClip(const Rect& r) override { clips.push_back(r); }
  void popClip() override { clips.pop_back(); }
};

// A landscape window: the map covers the view, a panel sits in the canvas, a button has slid
// out to the left of the canvas (as a slide animation leaves it) and a backdrop may cover all.
struct LandscapeScene : TestEngine {
  int slidClicks = 0;
  int mapTouches = 0;
  LandscapeScene() {
    // Set before the scene opens, so its first frame is already laid out for the landscape window.
    engine.setViewSize({1280, 720});
    open("A", [this](Scene& s) {
      GameObject& canvas = createCanvas(s);
      GameObject& map = canvas.addChild("map");
      map.rect() = RectTransform::view();
      map.addComponent<Image>(Color{20, 40, 30, 255});
      auto& touch = map.addComponent<Button>();
      // With no face drawn, the map's image is its only fill, which keeps the count in the
      // clipping test at three.
      touch.drawFace = false;
      touch.addListener([this] { ++mapTouches; });
      map.addChild("avatar").rect() = RectTransform::at({0.5f, 0.5f}, {100, 100});
      GameObject& panel = canvas.addChild("panel");
      panel.rect() = RectTransform::fill(40);
      panel.addComponent<Image>(Color{40, 30, 30, 255});
      GameObject& slid = canvas.addChild("slid");
      // Centred at x = -400 and 300 wide, it spans -550 to -250: wholly off the canvas but within
      // the view, which starts near -1167.
      slid.rect() = RectTransform::at({0, 0.5f}, {300, 200}, {-400, 0});
      slid.addComponent<Image>(Color{200, 0, 0, 255});
      slid.addComponent<Button>().addListener([this] { ++slidClicks; });
      slid.getComponent<Button>()->drawFace = false;
    });
  }
  GameObject* find(const char* path) { return engine.scenes().topScene()->find(path); }
  // Takes canvas units, not window pixels, so the centre of a world rectangle can be passed
  // straight in.
  void tap(Vec2 at) {
    engine.input().pointerDown(at);
    engine.input().pointerUp(at);
  }
};

}  // namespace

// The whole canvas shows at every shape, its aspect kept and centred; the margins lie outside it.
TEST_P(Shapes, fitTheCanvasWholeAndCentreIt) {
  const ShapeCase& c = GetParam();
  CanvasScaler view(REFERENCE, c.view);
  EXPECT_FLOAT_EQ(view.scale(), c.scale);
  EXPECT_NEAR(view.offset().x, c.offset.x, 0.01);
  EXPECT_NEAR(view.offset().y, c.offset.y, 0.01);
  Rect r = view.viewRect();
  EXPECT_NEAR(r.x, c.viewRect.x, 0.01);
  EXPECT_NEAR(r.y, c.viewRect.y, 0.01);
  EXPECT_NEAR(r.w, c.viewRect.w, 0.01);
  // For landscape, min(1280 / 1080, 720 / 1920) = 0.375 makes the canvas 405 pixels wide, leaving
  // 437.5 on each side; 1280 / 0.375 gives the view's width of 3413.33.
  EXPECT_NEAR(r.h, c.viewRect.h, 0.01);
  // Two opposite corners pin down both scale and offset, so the two conversions must be exact
  // inverses.
  for (Vec2 corner : {Vec2{0, 0}, REFERENCE}) {
    Vec2 back = view.toCanvas(view.toPixels(corner));
    EXPECT_NEAR(back.x, corner.x, 0.01);
    EXPECT_NEAR(back.y, corner.y, 0.01);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Shapes,
    ::testing::Values(ShapeCase{"phone", {540, 960}, 0.5f, {0, 0}, {0, 0, 1080, 1920}},
                      ShapeCase{"tallPhone", {720, 1280}, 2.0f / 3, {0, 0}, {0, 0, 1080, 1920}},
                      ShapeCase{"landscape", {1280, 720}, 0.375f, {437.5f, 0}, {-1166.67f, 0, 3413.33f, 1920}},
                      ShapeCase{"wide", {1280, 1000}, 1000.0f / 1920, {358.75f, 0}, {-688.8f, 0, 2457.6f, 1920}},
                      ShapeCase{"small", {320, 480}, 0.25f, {25, 0}, {-100, 0, 1280, 1920}},
                      ShapeCase{"veryTall", {540, 1200}, 0.5f, {0, 120}, {0, -240, 1080, 2400}},
                      ShapeCase{"desktop", {2560, 1440}, 0.75f, {875, 0}, {-1166.67f, 0, 3413.33f, 1920}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasLayout, theCanvasKeepsItsSizeAndWhatCoversTheViewSpansTheMargins) {
  LandscapeScene s;
  EXPECT_EQ(s.find("Canvas/panel")->worldRect(), (Rect{40, 40, 1000, 1840})) << "laid out as on the phone";
  Rect map = s.find("Canvas/map")->worldRect();
  Rect view = s.engine.viewRect();
  EXPECT_FLOAT_EQ(map.x, view.x);
  EXPECT_FLOAT_EQ(map.w, view.w);
  EXPECT_FLOAT_EQ(map.h, 1920);
  EXPECT_LT(map.x, -1000);
  Rect avatar = s.find("Canvas/map/avatar")->worldRect();
  EXPECT_FLOAT_EQ(avatar.center().x, 540) << "the view is centred on the canvas";
  EXPECT_FLOAT_EQ(avatar.center().y, 960);
}

TEST(CanvasLayout, theCanvasIsClippedToItselfAndWhatCoversTheViewIsNot) {
  LandscapeScene s;
  ClipRecorder painter;
  drawCanvases(s.engine, painter);
  Rect canvas{0, 0, 1080, 1920};
  // Fatal on mismatch, because the lines below index the fills in drawing order: map, panel, slid
  // button.
  ASSERT_EQ(painter.fills.size(), 3u);
  EXPECT_EQ(painter.fills[0].first, s.find("Canvas/map")->worldRect());
  EXPECT_EQ(painter.fills[0].second, s.engine.viewRect()) << "the map fills the margins";
  EXPECT_EQ(painter.fills[1].first, (Rect{40, 40, 1000, 1840}));
  EXPECT_EQ(painter.fills[1].second, canvas);
  EXPECT_EQ(painter.fills[2].first, s.find("Canvas/slid")->worldRect());
  EXPECT_EQ(painter.fills[2].second, canvas) << "what slid out of the canvas does not show in the margin";
  EXPECT_TRUE(painter.clips.empty()) << "every clip pushed is popped";
}

TEST(CanvasLayout, aTapInTheMarginReachesOnlyWhatCoversTheView) {
  LandscapeScene s;
  Vec2 slidCentre = s.find("Canvas/slid")->worldRect().center();
  ASSERT_LT(slidCentre.x, 0);
  s.tap(slidCentre);
  EXPECT_EQ(s.slidClicks, 0) << "a button outside the canvas is not there to tap";
  EXPECT_EQ(s.mapTouches, 1) << "the map covering the view is";
  // The panel covers the canvas's centre, so it is switched off before the map is tapped there.
  s.find("Canvas/panel")->setActive(false);
  s.tap({540, 960});
  EXPECT_EQ(s.mapTouches, 2);
}
