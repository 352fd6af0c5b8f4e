/*
 * Places children in a column by one shared routine, which also measures the content for fitting
 * and scrolling.
 */
#include "engine/ui/Lists.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Painter.h"

namespace engine {
namespace {

float stack(GameObject& self, float padding, float spacing, float scroll) {
  const Rect& area = self.worldRect();
  float y = area.y + padding - scroll;
  bool first = true;
  for (auto& child : self.children()) {
    if (!child->activeSelf()) continue;
    if (!first) y += spacing;
    first = false;
    float height = child->rect().size().y;
    placeAt(*child, {area.x + padding, y, area.w - 2 * padding, height});
    y += height;
  }
  // Adding the scroll back makes the height independent of it: two children of 50 with padding 10
  // and spacing 16 give 136.
  return y + padding + scroll - area.y;
}

}  // namespace

void VerticalLayout::arrange(GameObject& self) {
  contentHeight_ = stack(self, padding, spacing, 0);
  if (fitContent && std::abs(self.rect().size().y - contentHeight_) > 0.5f) {
    RectTransform& r = self.rect();
    // The offset carries the new height into later layouts; the world rectangle below corrects the
    // current one.
    r.offsetMax.y = r.offsetMin.y + contentHeight_;  // fixed-height anchors
    Rect world = self.worldRect();
    world.h = contentHeight_;
    self.setWorldRect(world);
  }
}

void ScrollList::arrange(GameObject& self) {
  float content = stack(self, padding, spacing, scrollOffset);
  float maxScroll = std::max(0.0f, content - self.worldRect().h);
  // Content of 500 in a height of 300 allows 200, so an offset of 260 becomes 200 and the children
  // are placed again.
  if (scrollOffset > maxScroll || scrollOffset < 0) {
    scrollOffset = std::clamp(scrollOffset, 0.0f, maxScroll);
    stack(self, padding, spacing, scrollOffset);
  }
}

void ScrollList::draw(Painter&) const {}

// Only the top is limited here; arrange limits the bottom, once the content is measured.
void ScrollList::scrollBy(float units) { scrollOffset = std::max(0.0f, scrollOffset + units); }

}  // namespace engine
