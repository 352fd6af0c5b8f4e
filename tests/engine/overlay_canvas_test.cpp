#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "SilentPainter.h"
#include "TestScene.h"
#include "engine/ui/Draw.h"
#include "engine/ui/Input.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// Remembers the texts in the order they were drawn.
struct TextRecorder : SilentPainter {
  std::vector<std::string> texts;
  void text(const Rect&, const std::vector<TextRun>& runs, const TextStyle&) override {
    std::string& shown = texts.emplace_back();
    for (auto& run : runs) shown += run.text;
  }
};

// A full-screen button on a canvas root; `clicks` counts its presses.
GameObject& addScreenButton(GameObject& canvas, const std::string& caption, int& clicks) {
  GameObject& button = canvas.addChild("btn");
  button.rect() = RectTransform::fill();
  button.addComponent<Button>().addListener([&clicks] { ++clicks; });
  button.addChild("caption").addComponent<Label>(caption);
  return button;
}

// A persistent overlay (created before any scene, so it sits first in every search) under a
// game scene loaded on top of a second one.
struct OverlayUnderScenes : TestEngine {
  int promptClicks = 0;
  int gameClicks = 0;
  int belowClicks = 0;
  GameObject* overlay = nullptr;

  OverlayUnderScenes() {
    overlay = &createOverlayCanvas(engine.scenes().persistent(), "Prompt");
    addScreenButton(*overlay, "prompt", promptClicks);
    open("Below", [this](Scene& s) { addScreenButton(createCanvas(s), "below", belowClicks); });
    open(
        "Game", [this](Scene& s) { addScreenButton(createCanvas(s), "game", gameClicks); }, LoadMode::Additive);
  }
  void tapCentre() {
    Vec2 centre{540, 960};
    engine.input().pointerDown(centre);
    engine.input().pointerUp(centre);
  }
};

}  // namespace

TEST(OverlayCanvas, isDrawnAboveEverySceneAndTakesTheTapFirst) {
  OverlayUnderScenes s;
  TextRecorder painter;
  drawCanvases(s.engine, painter);
  EXPECT_EQ(painter.texts, (std::vector<std::string>{"below", "game", "prompt"}));

  s.tapCentre();
  EXPECT_EQ(s.promptClicks, 1);
  EXPECT_EQ(s.gameClicks, 0) << "the game's button lies under the overlay";

  s.overlay->setActive(false);
  s.tapCentre();
  EXPECT_EQ(s.promptClicks, 1);
  EXPECT_EQ(s.gameClicks, 1) << "with the overlay hidden the game's button is reachable again";
}

// The game takes the last object tagged "Canvas" as the one its panels open on.
TEST(OverlayCanvas, isNotAmongTheTaggedCanvases) {
  OverlayUnderScenes s;
  auto canvases = s.engine.findGameObjectsWithTag(CANVAS_TAG);
  ASSERT_EQ(canvases.size(), 2u);
  EXPECT_EQ(canvases.back()->scene()->name(), "Game");
  for (GameObject* canvas : canvases) EXPECT_NE(canvas, s.overlay);
}
