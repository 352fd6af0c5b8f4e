/*
 * Sets a list container's height from its row count by moving only the bottom edge, at start and
 * on each SetCount.
 */
#include "ui/SizeFix.h"

#include "engine/core/GameObject.h"

namespace gloomward {

void SizeFix::UpdateSize() {
  float height = offsetY + static_cast<float>(count) * (size + space) + inferiorH;
  engine::RectTransform& rect = gameObject().rect();
  rect.offsetMax.y = rect.offsetMin.y + height;
}

void SizeFix::SetCount(int rows) {
  count = rows;
  UpdateSize();
}

}  // namespace gloomward
