#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Painter;

enum class Key { Backspace, Enter, Escape, Tab };
// Keys held to walk on the map: the arrows, and W, A, S, D while no field has the focus.
enum class ArrowKey { Up, Down, Left, Right };

struct PointerEvent {
  Vec2 position;                  // canvas units
  Vec2 pressPosition;             // where the pointer went down
  Vec2 delta;                     // movement since the previous event
  GameObject* dragged = nullptr;  // the object being dragged, for drops
};

// A component the renderer draws and the pointer can reach. The pointer stops at the topmost
// object whose widget blocks it; each kind of event then goes to the nearest object, from
// there up through its parents, whose widget accepts that kind.
class Widget : public Component {
 public:
  virtual void draw(Painter&) const {}
  virtual bool blocksPointer() const { return false; }
  // What dump-tree calls this kind of widget (nullptr: not listed) and the text it shows.
  virtual const char* kind() const { return nullptr; }
  virtual std::string describe() const { return {}; }

  virtual bool acceptsClick() const { return false; }
  virtual void onClick() {}
  virtual bool acceptsPointer() const { return false; }
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual bool acceptsDrag() const { return false; }
  virtual void onBeginDrag(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onEndDrag(const PointerEvent&) {}
  virtual bool acceptsDrop() const { return false; }
  virtual void onDrop(const PointerEvent&) {}
  virtual bool acceptsScroll() const { return false; }
  virtual void onScroll(float) {}
  virtual bool acceptsText() const { return false; }
  virtual void onText(std::string_view) {}
  virtual void onKey(Key) {}
  virtual void onFocus(bool) {}
};

// A widget that places its children itself instead of by their anchors.
class LayoutGroup {
 public:
  virtual ~LayoutGroup() = default;
  virtual void arrange(GameObject& self) = 0;
};

}  // namespace engine
