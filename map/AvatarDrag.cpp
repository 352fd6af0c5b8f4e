/*
 * Lets a drag that begins near the avatar's foot steer the simulated walker. press() only tests
 * the grab, in screen positions; hold() turns the pointer into a ground point and then a
 * geographic target.
 */
#include "map/AvatarDrag.h"

#include <cmath>

#include "platform/location/LocationProvider.h"
#include "platform/location/SimulatedWalker.h"
#include "platform/map/MapView.h"

namespace gloomward {
namespace {

platform::SimulatedWalker* walker() {
  // The cast yields null for any other provider, which makes press() refuse and hold() do nothing.
  return dynamic_cast<platform::SimulatedWalker*>(&platform::LocationProvider::current());
}

}  // namespace

bool AvatarDrag::press(engine::Vec2 at) {
  const platform::MapView* view = map.get();
  const engine::GameObject* figure = avatar.get();
  if (!view || !figure || !walker()) return false;
  const engine::Vec2 foot = view->worldToScreen(figure->transform().localPosition);
  return std::hypot(at.x - foot.x, at.y - foot.y) <= GRAB_RADIUS;
}

void AvatarDrag::hold(engine::Vec2 at) {
  const platform::MapView* view = map.get();
  platform::SimulatedWalker* w = walker();
  if (!view || !w) return;
  if (const auto ground = view->screenToGround(at)) {
    const platform::Location target = view->projection().worldToGeo(ground->x, ground->z);
    w->walkTowards(target);
  }
}

}  // namespace gloomward
