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

void drawRoots(const std::vector<std::unique_ptr<GameObject>>& roots, Painter& painter) {
  for (auto& root : roots)
    if (root->getComponent<Canvas>()) drawTree(*root, painter);
}

}  // namespace

void drawCanvases(Engine& engine, Painter& painter) {
  drawRoots(engine.scenes().persistent().roots(), painter);
  for (auto& scene : engine.scenes().scenes()) drawRoots(scene->roots(), painter);
}

}  // namespace engine
