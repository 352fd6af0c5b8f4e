// Panels and dialog windows cover what lies below them: in a window of another shape than the
// phone's, their backdrop reaches the margins and takes every tap there, and their body is
// opaque, so neither the title below nor the map shows through.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "WholeGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/Input.h"
#include "engine/ui/Widgets.h"
#include "ui/GameUtil.h"

using namespace gloomward;

namespace {

struct CoverWorld : WholeGame {
  CoverWorld() {
    engine.setViewSize({1280, 720});  // landscape: margins left and right of the canvas
    engine.scenes().load("Home", engine::LoadMode::Single);
    frames(3);
  }
};

bool isInside(const engine::GameObject* object, const engine::GameObject& ancestor) {
  for (; object; object = object->parent())
    if (object == &ancestor) return true;
  return false;
}

// The first image drawn at `point` inside `panel`, leaving out what covers the whole view.
const engine::Image* lowestBodyAt(const engine::GameObject& panel, engine::Vec2 point) {
  for (const engine::Image* image : panel.getComponentsInChildren<engine::Image>())
    if (!image->gameObject().rect().coversView && image->picture.empty() &&
        image->gameObject().worldRect().contains(point))
      return image;
  return nullptr;
}

}  // namespace

TEST(PanelCover, everyPanelAndDialogTakesEveryTapAroundItsOpaqueBody) {
  CoverWorld world;
  const engine::Rect view = world.engine.viewRect();
  const engine::Rect canvas = world.engine.view().canvasRect();
  ASSERT_LT(view.x, canvas.x) << "the view should leave margins beside the canvas";
  int checked = 0;
  for (const std::string& path : world.engine.templates().paths()) {
    if (!path.starts_with("Prefabs/panels/") && !path.starts_with("Prefabs/dialog/")) continue;
    SCOPED_TRACE(path);
    ++checked;
    engine::GameObject* panel = world.engine.templates().instantiate(path, GameUtil::GetTopCanvas());
    ASSERT_NE(panel, nullptr);
    world.frames();
    for (engine::Vec2 point :
         {engine::Vec2{view.x + 4, view.y + view.h / 2}, engine::Vec2{view.x + view.w - 4, view.y + 4},
          engine::Vec2{canvas.x + 4, canvas.y + canvas.h - 4}})
      EXPECT_TRUE(isInside(world.engine.input().hitTest(point), *panel))
          << "a tap at (" << point.x << ", " << point.y << ") reaches what lies below the panel";
    const engine::Image* body = lowestBodyAt(*panel, canvas.center());
    ASSERT_NE(body, nullptr) << "no body under the middle of the panel";
    EXPECT_EQ(body->color.a, 255) << body->gameObject().name() << " lets what lies below show through";
    panel->destroy();
    world.frames();
  }
  EXPECT_GT(checked, 0) << "no panel templates registered";
}
