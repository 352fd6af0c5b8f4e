/*
 * Adds two script commands that pick the nearest active monster marker and act on it from outside,
 * by moving the reported location or by sending pointer input. Neither calls the marker's click
 * code directly, so the lock and reach checks in MonsterClick::onWorldTap still decide whether a
 * tap opens anything. An empty result means success; otherwise the text says what was not found.
 */
#include "map/MonsterScriptCommands.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/app/ScriptPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Input.h"
#include "map/MapService.h"
#include "map/MonsterClick.h"
#include "map/RespawOrchestrator.h"
#include "platform/location/LocationProvider.h"
#include "platform/map/MapView.h"
#include "platform/map/WorldSprite.h"

namespace gloomward {

namespace {

// The shown monster marker nearest to the player, of the catalogue id when one is given;
// nullptr when none is shown.
MonsterClick* nearestMonster(std::string_view id) {
  while (!id.empty() && id.front() == ' ') id.remove_prefix(1);
  // An argument of spaces alone is empty by now and so matches each id.
  MonsterClick* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (MonsterClick* click : MapService::GetMarkersRoot().getComponentsInChildren<MonsterClick>()) {
    if (click->type != "monster" || !click->gameObject().activeInHierarchy()) continue;
    if (!id.empty() && click->id != id) continue;
    const engine::GameObject* avatar = click->player.get();
    const engine::Vec3 at = click->gameObject().transform().localPosition;
    // With no avatar, distances are taken from a default Vec3, so a marker can still be found.
    const engine::Vec3 from = avatar ? avatar->transform().localPosition : engine::Vec3{};
    // Measured on the ground plane, whereas the reach test also counts height.
    const float distance = std::hypot(at.x - from.x, at.z - from.z);
    // The strict comparison keeps the first of two equally near markers.
    if (distance < best) {
      best = distance;
      nearest = click;
    }
  }
  return nearest;
}

std::string walkToMonster(std::string_view rest) {
  platform::MapView* view = RespawOrchestrator::map.get();
  MonsterClick* monster = nearestMonster(rest);
  if (!view || !monster) return "walk-to-monster found no monster shown on the map";
  const engine::Vec3 at = monster->gameObject().transform().localPosition;
  // The avatar glides to the new place over later frames, so a tap sent at once can still be out
  // of reach.
  platform::LocationProvider::current().place(view->projection().worldToGeo(at.x, at.z));
  return {};
}

std::string tapMonster(std::string_view rest) {
  platform::MapView* view = RespawOrchestrator::map.get();
  MonsterClick* monster = nearestMonster(rest);
  if (!view || !monster) return "tap-monster found no monster shown on the map";
  engine::Vec3 foot = monster->gameObject().transform().localPosition;
  // The picture may stand away from the marker's own position; the tap has to follow the picture.
  if (auto* sprite = monster->gameObject().getComponentInChildren<platform::WorldSprite>()) {
    foot.x += sprite->offset.x;
    foot.y += sprite->offset.y;
    foot.z += sprite->offset.z;
  }
  engine::Log::info("Tapping the monster marker " + monster->gameObject().name());
  // Just above the picture's foot, inside what a finger hits.
  engine::Vec2 point = view->worldToScreen(foot);
  // Screen y grows downwards: 300 becomes 288, which is higher up.
  point.y -= 12;
  auto& input = engine::Engine::current().input();
  input.pointerDown(point);
  input.pointerUp(point);
  return {};
}

}  // namespace

void addMonsterScriptCommands() {
  engine::ScriptPlayer::addCommand("walk-to-monster", walkToMonster);
  engine::ScriptPlayer::addCommand("tap-monster", tapMonster);
}

}  // namespace gloomward
