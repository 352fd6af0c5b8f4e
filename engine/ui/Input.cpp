/*
 * Finds what lies under the pointer by walking the canvases in reverse drawing order, then climbs
 * from the hit object to the nearest widget that accepts the event. A press fixes its click,
 * pointer and drag targets in pointerDown; pointerMove and pointerUp work from those stored
 * targets, so a gesture stays with the object it began on. Text and keys go to the focused object
 * instead, which changes only on a press.
 */
#include "engine/ui/Input.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Lists.h"

namespace engine {
namespace {

// One enabled blocking widget is enough to make the whole object block.
bool blocks(const GameObject& object) {
  for (auto& c : object.components())
    if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->isActiveAndEnabled() && w->blocksPointer()) return true;
  return false;
}

// Clipped as the drawing is: to the canvas, scroll lists and, for objects covering the view,
// the whole view.
GameObject* hitIn(GameObject& object, Vec2 p, const Rect& clip, const Rect& view, const GameObject* ignore) {
  if (!object.activeSelf() || object.destroyRequested() || &object == ignore) return nullptr;
  const Rect& own = object.rect().coversView ? view : clip;
  Rect childClip = own;
  if (object.getComponent<ScrollList>()) childClip = own.intersect(object.worldRect());
  // Children come before the object and the last sibling first, so what was drawn last is hit
  // first. A child may stick out of its parent and still be hit, unless a ScrollList clips it.
  for (auto it = object.children().rbegin(); it != object.children().rend(); ++it)
    if (GameObject* hit = hitIn(**it, p, childClip, view, ignore)) return hit;
  // An object that does not block is passed over, and the search goes on with what was drawn
  // beneath it.
  if (own.contains(p) && object.worldRect().contains(p) && blocks(object)) return &object;
  return nullptr;
}

// The nearest widget, from `object` up through its parents, that accepts an event kind (and,
// unless told otherwise, is active and enabled).
Widget* handlerFor(GameObject* object, bool (Widget::*accepts)() const, bool activeOnly = true) {
  // A null object skips the loop and gives null, so callers can pass a hit test's result straight
  // in.
  for (GameObject* o = object; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* w = dynamic_cast<Widget*>(c.get()); w && (!activeOnly || w->isActiveAndEnabled()) && (w->*accepts)())
        return w;
  return nullptr;
}

GameObject* ownerOf(Widget* widget) { return widget ? &widget->gameObject() : nullptr; }

// An object counts as inside itself; null is inside nothing.
bool isInside(const GameObject* object, const GameObject* ancestor) {
  for (; object; object = object->parent())
    if (object == ancestor) return true;
  return false;
}

GameObject* hitInRoots(const std::vector<std::unique_ptr<GameObject>>& roots, Vec2 p, bool overlays,
                       const Engine& engine, const GameObject* ignore) {
  Rect canvasRect = engine.view().canvasRect();
  Rect view = engine.viewRect();
  for (auto root = roots.rbegin(); root != roots.rend(); ++root)
    if (auto* canvas = (*root)->getComponent<Canvas>(); canvas && canvas->overlay == overlays)
      if (GameObject* hit = hitIn(**root, p, canvasRect, view, ignore)) return hit;
  return nullptr;
}

// The topmost active cancel button, in reverse drawing order; the search ends at an object that
// covers the view and blocks the pointer (a panel's backdrop), since what lies below is out of reach.
struct CancelSearch {
  // Neither field set means that nothing was found and the search goes on; blocked without a
  // button means that it ends with nothing to press.
  Button* button = nullptr;
  bool blocked = false;
};

CancelSearch cancelIn(GameObject& object) {
  if (!object.activeSelf() || object.destroyRequested()) return {};
  for (auto it = object.children().rbegin(); it != object.children().rend(); ++it)
    if (CancelSearch found = cancelIn(**it); found.button || found.blocked) return found;
  // A cancel button that is disabled or not interactable is skipped, and the search continues past
  // it.
  if (auto* button = object.getComponent<Button>();
      button && button->isActiveAndEnabled() && button->cancel && button->interactable)
    return {button, false};
  // Tested after the children, so a cancel button within the covering object is found before that
  // object ends the search.
  if (object.rect().coversView && blocks(object)) return {nullptr, true};
  return {};
}

CancelSearch cancelInRoots(const std::vector<std::unique_ptr<GameObject>>& roots, bool overlays) {
  for (auto root = roots.rbegin(); root != roots.rend(); ++root)
    if (auto* canvas = (*root)->getComponent<Canvas>(); canvas && canvas->overlay == overlays)
      if (CancelSearch found = cancelIn(**root); found.button || found.blocked) return found;
  return {};
}

}  // namespace

Input::Input(Engine& engine) : engine_(engine) {}

// The reverse of the drawing order: overlays first, then the scenes top to bottom, then the
// persistent objects.
GameObject* Input::hitTest(Vec2 position, const GameObject* ignore) const {
  auto& scenes = engine_.scenes().scenes();
  for (bool overlays : {true, false}) {
    for (auto scene = scenes.rbegin(); scene != scenes.rend(); ++scene)
      if (GameObject* hit = hitInRoots((*scene)->roots(), position, overlays, engine_, ignore)) return hit;
    if (GameObject* hit = hitInRoots(engine_.scenes().persistent().roots(), position, overlays, engine_, ignore))
      return hit;
  }
  return nullptr;
}

// The three targets are looked up separately and may be different objects: a press on something
// inside a ScrollList can have the list as its drag target and the inner object as its click
// target.
void Input::pointerDown(Vec2 position) {
  pressed_ = true;
  dragging_ = false;
  pressPosition_ = lastPosition_ = position;
  pressFrame_ = engine_.clock().frameCount();
  GameObject* hit = hitTest(position);
  clickTarget_ = ownerOf(handlerFor(hit, &Widget::acceptsClick));
  dragTarget_ = ownerOf(handlerFor(hit, &Widget::acceptsDrag));
  Widget* pointer = handlerFor(hit, &Widget::acceptsPointer);
  pointerTarget_ = ownerOf(pointer);
  Widget* text = handlerFor(hit, &Widget::acceptsText);
  // With no text widget under the press this passes null, which takes the focus away. It runs
  // before the press is delivered, so a field's end-of-edit callback comes before the pressed
  // widget's own handlers.
  setFocus(ownerOf(text));
  if (pointer) pointer->onPointerDown({position, pressPosition_, {}, nullptr});
}

void Input::pointerMove(Vec2 position) {
  Vec2 delta = position - lastPosition_;
  // Updated even when nothing is pressed, so pointerPosition follows a hovering pointer and the
  // next delta starts from here.
  lastPosition_ = position;
  if (!pressed_) return;
  // Looked up afresh on each move, so a widget disabled during the press stops receiving the drag.
  Widget* drag = dragTarget_ ? handlerFor(dragTarget_.get(), &Widget::acceptsDrag) : nullptr;
  if (!drag) return;
  PointerEvent event{position, pressPosition_, delta, dragTarget_.get()};
  if (!dragging_) {
    Vec2 moved = position - pressPosition_;
    // A move of 6 across and 8 down is 10 units from the press and stays a possible tap; 9 and 12
    // make 15 and start a drag. The distance is measured from the press, so slow movement adds up.
    if (std::hypot(moved.x, moved.y) < DRAG_THRESHOLD) return;
    dragging_ = true;
    drag->onBeginDrag(event);
  }
  // The first drag event follows the begin event in the same call. Its delta covers only the
  // latest move: after steps to 10 and then 15 units it is 5, not 15.
  drag->onDrag(event);
}

void Input::pointerUp(Vec2 position) {
  if (!pressed_) return;
  // Must run while pressed_ is still true: it delivers the last stretch of movement, and a release
  // far from the press becomes a drag even if no move came between.
  pointerMove(position);
  pressed_ = false;
  PointerEvent event{position, pressPosition_, {}, dragTarget_.get()};
  if (GameObject* target = pointerTarget_.get())
    if (Widget* w = handlerFor(target, &Widget::acceptsPointer)) w->onPointerUp(event);
  if (dragging_) {
    dragging_ = false;
    GameObject* dragged = dragTarget_.get();
    // The dragged object is left out with its children, since it would otherwise be hit itself
    // when it lies under the pointer.
    GameObject* hit = hitTest(position, dragged);
    if (Widget* drop = handlerFor(hit, &Widget::acceptsDrop)) drop->onDrop(event);
    // The end reaches the dragged object even when the drop hid it (moved into a panel not
    // shown), so its drag never stays open.
    if (dragged)
      if (Widget* drag = handlerFor(dragged, &Widget::acceptsDrag, false)) drag->onEndDrag(event);
    // A drag never ends in a click as well.
    return;
  }
  GameObject* clicked = clickTarget_.get();
  // The release may land on the click target or on anything inside it. Sliding off and back within
  // the drag threshold still counts as a tap.
  if (clicked && isInside(hitTest(position), clicked))
    if (Widget* w = handlerFor(clicked, &Widget::acceptsClick)) w->onClick();
}

// The wheel acts on what lies under the position, whatever has the focus.
void Input::scroll(Vec2 position, float lines) {
  if (Widget* w = handlerFor(hitTest(position), &Widget::acceptsScroll)) w->onScroll(lines);
}

void Input::text(std::string_view typed) {
  // A focused object that is hidden keeps the focus but receives no text.
  if (GameObject* f = focused_.get(); f && f->activeInHierarchy())
    if (Widget* w = handlerFor(f, &Widget::acceptsText)) w->onText(typed);
}

void Input::touchDown(std::int64_t finger, Vec2 position) {
  // Drops any earlier entry with this id, so a finger is listed once, and a repeated down moves it
  // to the end of the order.
  touchUp(finger);
  touches_.push_back({finger, position});
}

void Input::touchMove(std::int64_t finger, Vec2 position) {
  for (Touch& touch : touches_)
    if (touch.finger == finger) touch.position = position;
}

void Input::touchUp(std::int64_t finger) {
  std::erase_if(touches_, [finger](const Touch& touch) { return touch.finger == finger; });
}

void Input::setArrowHeld(ArrowKey key, bool held) { arrowsHeld_[static_cast<int>(key)] = held; }

// Escape reaches the focused field first and then the cancel search, which visits canvases in the
// same order as hitTest.
void Input::key(Key key) {
  if (GameObject* f = focused_.get(); f && f->activeInHierarchy())
    if (Widget* w = handlerFor(f, &Widget::acceptsText)) w->onKey(key);
  if (key != Key::Escape) return;
  auto& scenes = engine_.scenes().scenes();
  for (bool overlays : {true, false}) {
    for (auto scene = scenes.rbegin(); scene != scenes.rend(); ++scene)
      if (CancelSearch found = cancelInRoots((*scene)->roots(), overlays); found.button || found.blocked) {
        if (found.button) found.button->press();
        // Ends the whole search, so one Escape presses at most one button and a blocking panel
        // shields all that lies below it.
        return;
      }
    if (CancelSearch found = cancelInRoots(engine_.scenes().persistent().roots(), overlays);
        found.button || found.blocked) {
      if (found.button) found.button->press();
      return;
    }
  }
}

void Input::setFocus(GameObject* object) {
  GameObject* previous = focused_.get();
  // Pressing the field that already has the focus changes nothing, so its editing does not end.
  if (previous == object) return;
  // The old field hears of its loss before the new one hears of its gain.
  if (previous)
    if (Widget* w = handlerFor(previous, &Widget::acceptsText)) w->onFocus(false);
  focused_ = object;
  if (object)
    if (Widget* w = handlerFor(object, &Widget::acceptsText)) w->onFocus(true);
}

}  // namespace engine
