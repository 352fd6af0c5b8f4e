/*
 * Resolves rectangles from parent to child: layoutTree applies the anchors, placeAt the transform,
 * and layoutChildren recurses.
 */
#include "engine/ui/Layout.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widget.h"

namespace engine {

void placeAt(GameObject& object, const Rect& rect) {
  const Transform& t = object.transform();
  Rect r = rect;
  r.x += t.localPosition.x;
  r.y += t.localPosition.y;
  if (t.localScale.x != 1 || t.localScale.y != 1) {
    // Scales about the centre: x 100 and width 50 at scale 2 become x 75 and width 100.
    Vec2 c = r.center();
    r.w *= t.localScale.x;
    r.h *= t.localScale.y;
    r.x = c.x - r.w / 2;
    r.y = c.y - r.h / 2;
  }
  // Stored before the children are placed, because they read it.
  object.setWorldRect(r);
  layoutChildren(object);
}

void layoutTree(GameObject& object, const Rect& parentRect) {
  if (!object.activeSelf()) return;
  const RectTransform& rect = object.rect();
  placeAt(object, rect.resolve(rect.coversView ? Engine::current().viewRect() : parentRect));
}

void layoutChildren(GameObject& object) {
  for (auto& c : object.components())
    if (auto* group = dynamic_cast<LayoutGroup*>(c.get())) {
      group->arrange(object);
      // The first layout group takes over all the children.
      return;
    }
  for (auto& child : object.children()) layoutTree(*child, object.worldRect());
}

}  // namespace engine
