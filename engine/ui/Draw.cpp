/*
 * Draws the object trees in two passes over the same scenes, ordinary canvases and then overlays,
 * so an overlay in the lowest scene still covers the others. The clip rectangle travels down the
 * recursion as an argument, and the painter's clip stack follows it.
 */
#include "engine/ui/Draw.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Lists.h"
#include "engine/ui/Painter.h"

namespace engine {
namespace {

// `clip` is where the parent may draw: the canvas, narrowed by scroll lists. An object that
// covers the view draws over the margins around the canvas as well.
void drawTree(const GameObject& object, Painter& painter, const Rect& clip, const Rect& view) {
  // Returning here drops the whole subtree, so children of an inactive object are not drawn even
  // if active themselves.
  if (!object.activeSelf() || object.destroyRequested()) return;
  const Rect& own = object.rect().coversView ? view : clip;
  bool ownClip = !(own == clip);
  if (ownClip) painter.pushClip(own);
  for (auto& c : object.components())
    if (auto* w = dynamic_cast<const Widget*>(c.get()); w && w->isActiveAndEnabled()) w->draw(painter);
  bool clips = object.getComponent<ScrollList>() != nullptr;
  // The list's own widgets have already drawn under the wider clip; only its children are
  // narrowed. The painter does not intersect clips, so it is done here.
  Rect inner = clips ? own.intersect(object.worldRect()) : own;
  if (clips) painter.pushClip(inner);
  for (auto& child : object.children()) drawTree(*child, painter, inner, view);
  // Pops mirror the pushes in reverse, under the same conditions.
  if (clips) painter.popClip();
  if (ownClip) painter.popClip();
}

void drawRoots(const std::vector<std::unique_ptr<GameObject>>& roots, Painter& painter, bool overlays,
               const Engine& engine) {
  Rect canvasRect = engine.view().canvasRect();
  Rect view = engine.viewRect();
  for (auto& root : roots)
    if (auto* canvas = root->getComponent<Canvas>(); canvas && canvas->overlay == overlays) {
      painter.pushClip(canvasRect);
      drawTree(*root, painter, canvasRect, view);
      painter.popClip();
    }
}

void drawPass(Engine& engine, Painter& painter, bool overlays) {
  drawRoots(engine.scenes().persistent().roots(), painter, overlays, engine);
  for (auto& scene : engine.scenes().scenes()) drawRoots(scene->roots(), painter, overlays, engine);
}

}  // namespace

void drawCanvases(Engine& engine, Painter& painter) {
  drawPass(engine, painter, false);
  drawPass(engine, painter, true);
}

}  // namespace engine
