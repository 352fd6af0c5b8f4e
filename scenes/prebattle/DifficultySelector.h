#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace gloomward {

// The five skulls of the pre-battle screen, "skull1" to "skull5": at rest grey and growing from
// skull 1 to 5, the chosen one white and a little larger; the recommended difficulty is marked.
class DifficultySelector : public engine::Component {
 public:
  std::array<engine::Ref<engine::Image>, 5> skulls;
  engine::Ref<engine::GameObject> recommendedMark;
  std::function<void(int32_t difficulty)> onSelect;

  // Draws skull d chosen and tells onSelect.
  void Select(int32_t difficulty);
  // Puts the mark under skull d.
  void MarkRecommended(int32_t difficulty);
};

// The selector "difficulty" filling `rect` inside `parent`.
DifficultySelector& addDifficultySelector(engine::GameObject& parent, const engine::RectTransform& rect);

}  // namespace gloomward
