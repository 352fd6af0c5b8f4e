#pragma once

namespace engine {
class GameObject;
}

namespace gloomward {

class TransformUtil {
 public:
  // Hides every child of `parent`; nothing when it is absent.
  static void DisableAllChildren(engine::GameObject* parent);
};

}  // namespace gloomward
