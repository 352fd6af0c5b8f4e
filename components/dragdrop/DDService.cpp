/*
 * Supplies the overlay that dragged pictures live on and creates those pictures.
 */
#include "components/dragdrop/DDService.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace gloomward {

engine::GameObject& DDService::CreateCanvas() {
  engine::Scene& persistent = engine::Engine::current().scenes().persistent();
  // Looking the canvas up by name in the persistent scene makes repeated calls return the same
  // object instead of stacking overlays.
  if (engine::GameObject* existing = persistent.findRoot(CANVAS_NAME)) return *existing;
  // An overlay is drawn above every screen's canvas, as a sorting order of 100 would be.
  return engine::createOverlayCanvas(persistent, CANVAS_NAME);
}

engine::GameObject& DDService::CreateIcon(engine::GameObject& canvas, const std::string& picture, engine::Color tint,
                                          engine::Vec2 size) {
  engine::GameObject& icon = canvas.addChild(ICON_NAME);
  icon.rect() = engine::RectTransform::at({0.5f, 0.5f}, size);
  auto& image = icon.addComponent<engine::Image>();
  image.picture = picture;
  image.color = tint;
  image.preserveAspect = true;
  // The picture stays under the finger for the whole drag, so it must not catch the touch meant
  // for the cell below.
  image.raycastTarget = false;
  return icon;
}

}  // namespace gloomward
