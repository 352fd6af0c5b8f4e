/*
 * Checks how anchored rects turn into world rects, first as plain arithmetic against a fixed
 * parent, then through objects in a running scene with a transform or a vertical layout.
 */
#include <gtest/gtest.h>

#include "TestScene.h"
#include "engine/ui/Widgets.h"

using namespace engine;

struct AnchorCase {
  const char* what;
  RectTransform rect;
  Rect expected;
};

class Anchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(Anchors, resolveInsideTheParent) {
  // The parent starts away from the origin, so a result that ignores its position fails.
  Rect parent{100, 200, 1000, 500};
  EXPECT_EQ(GetParam().rect.resolve(parent), GetParam().expected) << GetParam().what;
}

// Two rows worked out: "top-left shifted" puts the centre at (100 + 50, 200 + 25), and half the
// size back from there is (100, 200) again. "band from bottom" has a negative offset, so it counts
// from the lower edge: 700 - 20 - 60 = 620.
INSTANTIATE_TEST_SUITE_P(
    Table, Anchors,
    ::testing::Values(AnchorCase{"fill", RectTransform::fill(), {100, 200, 1000, 500}},
                      AnchorCase{"fill inset", RectTransform::fill(10), {110, 210, 980, 480}},
                      AnchorCase{"centred size", RectTransform::at({0.5f, 0.5f}, {200, 100}), {500, 400, 200, 100}},
                      AnchorCase{
                          "top-left shifted", RectTransform::at({0, 0}, {100, 50}, {50, 25}), {100, 200, 100, 50}},
                      AnchorCase{"band from top", RectTransform::band(20, 60), {100, 220, 1000, 60}},
                      AnchorCase{"band from bottom", RectTransform::band(-20, 60), {100, 620, 1000, 60}}));

TEST(Layout, transformShiftsAndScalesAroundTheCentre) {
  TestEngine t;
  t.open("A", [](Scene& s) {
    GameObject& canvas = createCanvas(s);
    GameObject& box = canvas.addChild("box");
    box.rect() = RectTransform::at({0.5f, 0.5f}, {200, 100});
    box.transform().localPosition = {10, 20, 0};
    box.transform().localScale = {2, 2, 1};
  });
  Rect r = t.engine.scenes().topScene()->find("Canvas/box")->worldRect();
  // The centre (540, 960) moves to (550, 980), and the doubled size of 400 by 200 is laid around
  // it. The shift itself is not scaled.
  EXPECT_EQ(r, (Rect{540 + 10 - 200, 960 + 20 - 100, 400, 200}));
}

TEST(Layout, verticalLayoutStacksActiveChildrenAndFitsItsHeight) {
  TestEngine t;
  t.open("A", [](Scene& s) {
    GameObject& canvas = createCanvas(s);
    GameObject& list = canvas.addChild("list");
    list.rect() = RectTransform::at({0.5f, 0}, {500, 10}, {0, 100});
    auto& layout = list.addComponent<VerticalLayout>();
    layout.spacing = 10;
    layout.padding = 5;
    layout.fitContent = true;
    for (float h : {100.0f, 50.0f, 70.0f}) list.addChild("row").rect().setHeight(h);
    // Hiding the middle row shows that both its height and its gap drop out.
    list.children()[1]->setActive(false);
  });
  GameObject* list = t.engine.scenes().topScene()->find("Canvas/list");
  t.frames();
  Rect first = list->children()[0]->worldRect();
  Rect third = list->children()[2]->worldRect();
  // The width is the list's 500 less a padding of 5 on each side.
  EXPECT_EQ(first, (Rect{list->worldRect().x + 5, list->worldRect().y + 5, 490, 100}));
  EXPECT_FLOAT_EQ(third.y, first.y + 100 + 10) << "the hidden row takes no room";
  // Two visible rows need one gap, giving 190 in place of the height of 10 set above.
  EXPECT_FLOAT_EQ(list->worldRect().h, 5 + 100 + 10 + 70 + 5);
}
