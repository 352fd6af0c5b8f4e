/*
 * Switches off the direct children of an object; the object's own state is not touched.
 */
#include "ui/TransformUtil.h"

#include "engine/core/GameObject.h"

namespace gloomward {

void TransformUtil::DisableAllChildren(engine::GameObject* parent) {
  if (!parent) return;
  for (auto& child : parent->children()) child->setActive(false);
}

}  // namespace gloomward
