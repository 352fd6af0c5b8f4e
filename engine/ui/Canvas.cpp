/*
 * Builds root objects that carry a Canvas, either tagged for lookup or marked as an overlay, and
 * hands back the scene's own object.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject& createCanvas(Scene& scene, std::string name) {
  GameObject& canvas = scene.createRoot(std::move(name));
  canvas.setTag(CANVAS_TAG);
  canvas.addComponent<Canvas>();
  return canvas;
}

GameObject& createOverlayCanvas(Scene& scene, std::string name) {
  GameObject& canvas = scene.createRoot(std::move(name));
  canvas.addComponent<Canvas>().overlay = true;
  return canvas;
}

}  // namespace engine
