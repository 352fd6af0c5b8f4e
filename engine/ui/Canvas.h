#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Widget.h"

namespace engine {

class Scene;
class GameObject;

inline constexpr const char* CANVAS_TAG = "Canvas";

// A root the renderer draws, over the whole view. Canvases are drawn in scene load order, so
// the last loaded scene's canvas is on top.
class Canvas : public Widget {};

// A new root object with a Canvas, tagged "Canvas".
GameObject& createCanvas(Scene& scene, std::string name = "Canvas");

}  // namespace engine
