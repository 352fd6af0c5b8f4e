#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Widget.h"

namespace engine {

class Scene;
class GameObject;

inline constexpr const char* CANVAS_TAG = "Canvas";

// A root the renderer draws, over the whole view. Canvases are drawn in scene load order, so
// the last loaded scene's canvas is on top. Overlay canvases (the device's own prompts) are
// drawn after every other canvas and reached first by the pointer, whichever scene holds them.
class Canvas : public Widget {
 public:
  bool overlay = false;
};

// A new root object with a Canvas, tagged "Canvas".
GameObject& createCanvas(Scene& scene, std::string name = "Canvas");
// A new root object with an overlay Canvas. It carries no tag, so the game's search for its
// topmost canvas never lands on it.
GameObject& createOverlayCanvas(Scene& scene, std::string name);

}  // namespace engine
