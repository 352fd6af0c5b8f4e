#pragma once

#include <functional>

#include "engine/ui/Widget.h"

namespace engine {

// Something that can be pressed and dragged; the callbacks are the game's.
class DragSource : public Widget {
 public:
  using Handler = std::function<void(const PointerEvent&)>;
  Handler pointerDown, pointerUp, beginDrag, drag, endDrag;

  bool blocksPointer() const override { return true; }
  bool acceptsPointer() const override { return true; }
  void onPointerDown(const PointerEvent& e) override { call(pointerDown, e); }
  void onPointerUp(const PointerEvent& e) override { call(pointerUp, e); }
  bool acceptsDrag() const override { return true; }
  void onBeginDrag(const PointerEvent& e) override { call(beginDrag, e); }
  void onDrag(const PointerEvent& e) override { call(drag, e); }
  void onEndDrag(const PointerEvent& e) override { call(endDrag, e); }

 private:
  static void call(const Handler& h, const PointerEvent& e) {
    if (h) h(e);
  }
};

// Where a dragged object can be dropped; `drop` receives the event with `dragged` set.
class DropTarget : public Widget {
 public:
  std::function<void(const PointerEvent&)> drop;

  bool blocksPointer() const override { return true; }
  bool acceptsDrop() const override { return true; }
  void onDrop(const PointerEvent& e) override {
    if (drop) drop(e);
  }
};

}  // namespace engine
