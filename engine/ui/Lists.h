#pragma once

#include "engine/ui/Widget.h"

namespace engine {

// Stacks the active children from the top, each as high as its own rectangle says and as
// wide as this object less the padding. With `fitContent` this object's height follows.
class VerticalLayout : public Widget, public LayoutGroup {
 public:
  float spacing = 16;
  float padding = 0;
  bool fitContent = false;

  void arrange(GameObject& self) override;
  // Height of the stacked children, padding included, from the last layout.
  float contentHeight() const { return contentHeight_; }

 private:
  float contentHeight_ = 0;
};

// A vertical list that clips its children to its rectangle and scrolls by dragging or with
// the wheel.
class ScrollList : public VerticalLayout {
 public:
  float scrollOffset = 0;  // canvas units scrolled down from the top

  void arrange(GameObject& self) override;
  void draw(Painter& painter) const override;
  bool blocksPointer() const override { return true; }
  bool acceptsDrag() const override { return true; }
  void onDrag(const PointerEvent& event) override { scrollBy(-event.delta.y); }
  bool acceptsScroll() const override { return true; }
  void onScroll(float lines) override { scrollBy(-lines * 80); }

 private:
  void scrollBy(float units);
};

}  // namespace engine
