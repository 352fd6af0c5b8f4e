/*
 * Feeds pointer, text and key events into the engine's input and checks which widget reacts. Every
 * test opens a scene whose canvas holds one centred button, and some stack further widgets on top
 * through a callback. Positions come from the world rects of objects looked up by path, and
 * results come back through counters or objects that the widget callbacks write to. The effects
 * are checked straight after the events, without a frame in between.
 */
#include "engine/ui/Input.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TestScene.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// A canvas with a button "btn" in the middle; `extra` adds more on top of it.
struct ButtonScene : TestEngine {
  int clicks = 0;
  // The scene builder takes its own copy of `extra`. Locals that `extra` captures by reference
  // must be declared before the scene in a test, so that they outlive the callbacks stored in it.
  explicit ButtonScene(std::function<void(GameObject& canvas)> extra = {}) {
    open("A", [this, extra](Scene& s) {
      GameObject& canvas = createCanvas(s);
      GameObject& btn = canvas.addChild("btn");
      // The rect is centred on its anchor. On a canvas whose centre is (540, 960) it covers x 340
      // to 740 and y 900 to 1020, so the point (10, 10) used below is a miss.
      btn.rect() = RectTransform::at({0.5f, 0.5f}, {400, 120});
      btn.addComponent<Button>().addListener([this] { ++clicks; });
      btn.addChild("caption").addComponent<Label>("Press");
      if (extra) extra(canvas);
    });
  }
  GameObject* find(const char* path) { return engine.scenes().topScene()->find(path); }
  // Press and release happen at the same point with no frame between them, which makes it a click
  // and not a drag.
  void tap(Vec2 at) {
    engine.input().pointerDown(at);
    engine.input().pointerUp(at);
  }
  Vec2 centre() { return find("Canvas/btn")->worldRect().center(); }
};

}  // namespace

TEST(Input, aTapOnAButtonClicksItThroughItsLabel) {
  ButtonScene s;
  s.tap(s.centre());
  EXPECT_EQ(s.clicks, 1);
  s.tap({10, 10});
  EXPECT_EQ(s.clicks, 1);
}

TEST(Input, aCoveringPanelStopsTheTap) {
  ButtonScene s([](GameObject& canvas) {
    GameObject& cover = canvas.addChild("cover");
    cover.rect() = RectTransform::fill();
    // The image is half transparent and has no listener, yet it still takes the tap: what counts
    // is that it lies on top.
    cover.addComponent<Image>(Color{0, 0, 0, 150});
  });
  s.tap(s.centre());
  EXPECT_EQ(s.clicks, 0);
  s.find("Canvas/cover")->setActive(false);
  s.tap(s.centre());
  EXPECT_EQ(s.clicks, 1) << "with the cover hidden the button is reachable again";
}

TEST(Input, aHiddenOrDisabledButtonIsNotClicked) {
  ButtonScene s;
  Vec2 at = s.centre();
  s.find("Canvas/btn")->getComponent<Button>()->interactable = false;
  s.tap(at);
  // The button is made interactable again before it is hidden, so the second tap tests the hidden
  // state alone. The one check at the end covers both taps.
  s.find("Canvas/btn")->getComponent<Button>()->interactable = true;
  s.find("Canvas/btn")->setActive(false);
  s.tap(at);
  EXPECT_EQ(s.clicks, 0);
}

TEST(Input, pressingOnTheButtonAndReleasingElsewhereIsNoClick) {
  ButtonScene s;
  s.engine.input().pointerDown(s.centre());
  s.engine.input().pointerUp({10, 10});
  EXPECT_EQ(s.clicks, 0);
}

TEST(Input, dragFromSourceToTargetDropsWithTheDraggedObject) {
  // Both locals are written from callbacks that hold references to them, so they stand before the
  // scene.
  GameObject* droppedObject = nullptr;
  int ended = 0;
  ButtonScene s([&](GameObject& canvas) {
    GameObject& from = canvas.addChild("from");
    from.rect() = RectTransform::at({0.25f, 0.2f}, {150, 150});
    from.addComponent<DragSource>().endDrag = [&](const PointerEvent&) { ++ended; };
    GameObject& to = canvas.addChild("to");
    to.rect() = RectTransform::at({0.75f, 0.2f}, {150, 150});
    to.addComponent<DropTarget>().drop = [&](const PointerEvent& e) { droppedObject = e.dragged; };
  });
  Vec2 a = s.find("Canvas/from")->worldRect().center();
  Vec2 b = s.find("Canvas/to")->worldRect().center();
  s.engine.input().pointerDown(a);
  // The sources sit at 0.25 and 0.75 of the width, so the pointer goes from x 270 through 540 to
  // 810 at one height. This move between press and release makes the gesture a drag.
  s.engine.input().pointerMove({(a.x + b.x) / 2, a.y});
  s.engine.input().pointerUp(b);
  EXPECT_EQ(droppedObject, s.find("Canvas/from"));
  EXPECT_EQ(ended, 1);
}

// The drop comes before the end of the drag; a drop that hides the dragged object (carried
// into a panel not shown) still ends its drag.
TEST(Input, theDropComesFirstAndTheEndReachesADraggedObjectTheDropHid) {
  std::vector<std::string> order;
  ButtonScene s([&](GameObject& canvas) {
    GameObject& hidden = canvas.addChild("hidden");
    hidden.setActive(false);
    GameObject& from = canvas.addChild("from");
    from.rect() = RectTransform::at({0.25f, 0.2f}, {150, 150});
    from.addComponent<DragSource>().endDrag = [&](const PointerEvent&) { order.push_back("end"); };
    GameObject& to = canvas.addChild("to");
    to.rect() = RectTransform::at({0.75f, 0.2f}, {150, 150});
    to.addComponent<DropTarget>().drop = [&](const PointerEvent& e) {
      order.push_back("drop");
      // The new parent is inactive, so the dragged object leaves the active tree while the release
      // is still being handled.
      e.dragged->setParent(&hidden);
    };
  });
  Vec2 a = s.find("Canvas/from")->worldRect().center();
  Vec2 b = s.find("Canvas/to")->worldRect().center();
  s.engine.input().pointerDown(a);
  s.engine.input().pointerMove({(a.x + b.x) / 2, a.y});
  s.engine.input().pointerUp(b);
  EXPECT_EQ(order, (std::vector<std::string>{"drop", "end"}));
}

TEST(Input, typedTextGoesToTheFocusedFieldOnly) {
  ButtonScene s([](GameObject& canvas) {
    GameObject& field = canvas.addChild("field");
    field.rect() = RectTransform::at({0.5f, 0.1f}, {600, 100});
    field.addComponent<InputField>().maxLength = 5;
  });
  auto* field = s.find("Canvas/field")->getComponent<InputField>();
  // Nothing has been tapped yet, so no field has the focus and this text is lost.
  s.engine.input().text("ignored");
  s.tap(s.find("Canvas/field")->worldRect().center());
  // The input has six code points but eight UTF-8 bytes. The limit of 5 keeps "ação!", which is
  // seven bytes; a limit counted in bytes would already stop after "açã".
  s.engine.input().text("ação!!");
  EXPECT_EQ(field->text, "ação!") << "five characters, counted as code points";
  // Each backspace removes one whole character: first "!", then "o".
  s.engine.input().key(Key::Backspace);
  s.engine.input().key(Key::Backspace);
  EXPECT_EQ(field->text, "açã");
  s.tap(s.centre());
  s.engine.input().text("x");
  EXPECT_EQ(field->text, "açã") << "tapping elsewhere takes the focus away";
}

TEST(Input, aScrolledOutRowCannotBeTapped) {
  int rowClicks = 0;
  ButtonScene s([&](GameObject& canvas) {
    GameObject& list = canvas.addChild("list");
    list.rect() = RectTransform::at({0.5f, 0.15f}, {600, 200});
    // Four rows of 150 without spacing make 600 units in a list 200 high, so row 3 starts 450
    // below the top of the list.
    list.addComponent<ScrollList>().spacing = 0;
    for (int i = 0; i < 4; ++i) {
      GameObject& row = list.addChild("row" + std::to_string(i));
      row.rect().setHeight(150);
      row.addComponent<Button>().addListener([&] { ++rowClicks; });
    }
  });
  // The rows' places are read only after a frame has run.
  s.frames();
  GameObject* row3 = s.find("Canvas/list/row3");
  // If row 3 were visible, the tap below would prove nothing, so the test stops here in that case.
  ASSERT_GT(row3->worldRect().y, s.find("Canvas/list")->worldRect().y + 200) << "row 3 lies below the visible part";
  s.tap(row3->worldRect().center());
  EXPECT_EQ(rowClicks, 0);
}
