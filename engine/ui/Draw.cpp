#include "engine/ui/Draw.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Lists.h"
#include "engine/ui/Painter.h"

namespace engine {
namespace {

void drawTree(const GameObject& object, Painter& painter) {
  if (!object.activeSelf() || object.destroyRequested()) return;
  for (auto& c : object.components())
    if (auto* w = dynamic_cast<const Widget*>(c.get()); w && w->isActiveAndEnabled()) w->draw(painter);
  bool clips = object.getComponent<ScrollList>() != nullptr;
  if (clips) painter.pushClip(object.worldRect());
  for (auto& child : object.children()) drawTree(*child, painter);
  if (clips) painter.popClip();
}

void drawRoots(const std::vector<std::unique_ptr<GameObject>>& roots, Painter& painter, bool overlays) {
  for (auto& root : roots)
    if (auto* canvas = root->getComponent<Canvas>(); canvas && canvas->overlay == overlays) drawTree(*root, painter);
}

void drawPass(Engine& engine, Painter& painter, bool overlays) {
  drawRoots(engine.scenes().persistent().roots(), painter, overlays);
  for (auto& scene : engine.scenes().scenes()) drawRoots(scene->roots(), painter, overlays);
}

}  // namespace

void drawCanvases(Engine& engine, Painter& painter) {
  drawPass(engine, painter, false);
  drawPass(engine, painter, true);
}

}  // namespace engine
