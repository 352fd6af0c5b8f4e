#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Places `object` in `parentRect` (or the whole view, when it covers the view) by its anchors,
// offsets and transform, then its children.
void layoutTree(GameObject& object, const Rect& parentRect);
// Places the children of an object whose own rectangle is already set.
void layoutChildren(GameObject& object);
// Sets an object's rectangle to `rect` shifted and scaled by its transform, then lays out its
// children (used by layout groups).
void placeAt(GameObject& object, const Rect& rect);

}  // namespace engine
