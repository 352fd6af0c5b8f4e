/*
 * Makes, places and turns the markers of the map. RegisterTemplates has to run first, since
 * AddOnMap instantiates by path and throws for an unknown one. A map view must be open too,
 * because RespawOrchestrator::map converts latitude and longitude to world coordinates. AddMonster
 * and AddNPC start from the same template and differ in how they dress its "img" child, while the
 * root carries position and rotation.
 */
#include "map/MapService.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Picture.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "map/MapObjects.h"
#include "map/MonsterClick.h"
#include "map/RespawOrchestrator.h"
#include "platform/map/MapView.h"
#include "platform/map/WorldSprite.h"
#include "repository/MonsterRepository.h"
#include "ui/GameUtil.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {
namespace {

// With the scales applied to "img", a monster is 9 * 0.6 = 5.4 units high, a place 6.75 and a
// dungeon 9.
constexpr float MARKER_SIZE = 9;           // world units, a picture's height at scale 1
constexpr float MARKER_RING_RADIUS = 3.5;  // world units
constexpr float BADGE_SIZE = 3;

engine::GameObject& img(engine::GameObject& marker) {
  engine::GameObject* child = marker.findChild("img");
  if (!child)
    throw std::logic_error("The marker template " + std::string(MapService::MONSTER_TEMPLATE) +
                           " has no child \"img\".");
  return *child;
}

// Relies on the template having put a WorldSprite on "img"; the pointer is not tested.
platform::WorldSprite& sprite(engine::GameObject& marker) { return *img(marker).getComponent<platform::WorldSprite>(); }

void scale(engine::GameObject& object, float k) { object.transform().localScale = {k, k, k}; }

// The place's kind as the player reads it; a dungeon's own name when it has no text.
std::string placeLabel(const std::string& name) {
  // Names are matched exactly, case included: "Crypt" is translated, while "crypt" would come back
  // unchanged.
  if (name == "merchant") return MultilanguageRepository::GetValue("map_merchant");
  if (name == "blacksmith") return MultilanguageRepository::GetValue("map_blacksmith");
  if (name == "jeweler") return MultilanguageRepository::GetValue("map_jeweler");
  if (name == "Lost Dungeon") return MultilanguageRepository::GetValue("map_lost_dungeon");
  if (name == "Crypt") return MultilanguageRepository::GetValue("map_crypt");
  return name;
}

}  // namespace

engine::GameObject& MapService::GetMarkersRoot() {
  // Shared by all calls and used only when the view has no root of its own. While it is empty, a
  // new root is made in the scene then on top.
  static engine::Ref<engine::GameObject> root;
  platform::MapView* view = RespawOrchestrator::map.get();
  if (view && view->markersRoot) return *view->markersRoot;
  if (!root) {
    engine::Scene* scene = engine::Engine::current().scenes().topScene();
    if (!scene) throw std::logic_error("No scene is loaded to hold the map's markers.");
    root = &scene->createRoot("monsters");
    // From now on the view's own root answers the first test above.
    if (view) view->markersRoot = root;
  }
  return *root;
}

engine::GameObject& MapService::AddMonster(int32_t monsterID, const std::string& monsterHash, double latitude,
                                           double longitude) {
  const MonsterBattle kind = MonsterRepository::GetMonsterByID(monsterID);
  // Kind and picture are fetched before the marker is made, so a kind the catalogue lacks leaves
  // no bare marker on the map.
  const std::string picture = GameUtil::LoadImage("monster-imgs/" + kind.img);
  engine::GameObject& marker = AddOnMap(MONSTER_TEMPLATE, latitude, longitude);
  marker.setName(std::to_string(monsterID) + "_" + monsterHash);
  platform::WorldSprite& look = sprite(marker);
  look.picture = picture;
  look.label = kind.name;
  // Only the child is scaled; the root keeps its scale, and so do other children.
  scale(img(marker), MONSTER_SCALE);
  auto* click = marker.getComponent<MonsterClick>();
  // For a monster id is the catalogue number and hash the single monster; for a place AddNPC puts
  // the name in id and the record's id in hash.
  click->id = std::to_string(monsterID);
  click->hash = monsterHash;
  click->type = "monster";
  return marker;
}

engine::GameObject& MapService::AddNPC(const MapNPC& npc, double latitude, double longitude) {
  try {
    const std::string picture = GameUtil::LoadImage(npc.GetSprite());
    engine::GameObject& marker = AddOnMap(MONSTER_TEMPLATE, latitude, longitude);
    marker.setName(npc.record.name + "_" + npc.record.id);
    platform::WorldSprite& look = sprite(marker);
    look.picture = picture;
    look.label = placeLabel(npc.record.name);
    engine::GameObject& image = img(marker);
    scale(image, NPC_SCALE);
    // Has to follow the general scaling, as it replaces 0.75 with 1. The tilt sits on the child
    // because SetMarkerRotation overwrites all angles of the root.
    if (npc.IsDungeon()) {
      image.transform().localEulerAngles.x = 45;
      image.transform().localPosition = {0, 3.64f, 0};
      scale(image, 1);
    }
    auto* click = marker.getComponent<MonsterClick>();
    click->id = npc.record.name;
    click->hash = npc.record.id;
    click->type = MonsterClick::TypeOf(npc.record.name);
    // Attached to the marker, not to "img", so the picture's scale and a dungeon's tilt do not
    // reach the badge.
    engine::GameObject* badge = engine::Engine::current().templates().instantiate(EXCLAMATION_TEMPLATE, &marker);
    if (!badge) throw std::logic_error("The template " + std::string(EXCLAMATION_TEMPLATE) + " is not registered.");
    badge->setName("exclamation");
    return marker;
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Error to Add NPC. Error=") + e.what());
  }
}

engine::GameObject& MapService::AddAnything(const std::string& templateName, double latitude, double longitude) {
  // "markers/blue-cylinder" becomes "Prefabs/map/markers/blue-cylinder", the path it is registered
  // under.
  return AddOnMap(TEMPLATES + templateName, latitude, longitude);
}

engine::GameObject& MapService::AddOnMap(const std::string& templatePath, double latitude, double longitude) {
  engine::GameObject* object = engine::Engine::current().templates().instantiate(templatePath, &GetMarkersRoot());
  if (!object) throw std::logic_error("The map template " + templatePath + " is not registered.");
  UpdateMarkerLocation(*object, latitude, longitude);
  SetMarkerRotation(*object, 0);
  return *object;
}

void MapService::UpdateMarkerLocation(engine::GameObject& object, double latitude, double longitude) {
  const platform::MapView* view = RespawOrchestrator::map.get();
  if (!view) throw std::logic_error("No map view is open to place markers on.");
  const engine::Vec3 at = view->geoToWorld(latitude, longitude);
  // Only x and z are taken from the conversion; markers stand at height 0 under the markers root.
  object.transform().localPosition = {at.x, 0, at.z};
}

void MapService::SetMarkerRotation(engine::GameObject& object, float rotation) {
  // Sets an absolute yaw and clears the other two angles, so repeated calls do not add up.
  object.transform().localEulerAngles = {0, rotation, 0};
}

void MapService::DestroyMarkerObject(engine::GameObject& object) { object.destroy(); }

void MapService::RegisterTemplates(engine::Templates& templates) {
  templates.add(MONSTER_TEMPLATE, [](engine::GameObject& root) {
    auto& click = root.addComponent<MonsterClick>();
    auto& look = root.addChild("img").addComponent<platform::WorldSprite>();
    look.size = MARKER_SIZE;
    look.ringRadius = MARKER_RING_RADIUS;
    look.ringColor = MonsterClick::OUT_OF_REACH;
    // Gives the click component the sprite that carries the ring, which starts in the out-of-reach
    // colour.
    click.circleFill = &look;
  });
  templates.add(EXCLAMATION_TEMPLATE, [](engine::GameObject& root) {
    auto& badge = root.addComponent<platform::WorldSprite>();
    badge.picture = engine::picture("Images/map/exclamation");
    badge.size = BADGE_SIZE;
    // 9 * 0.75 = 6.75 units up, the full height of an ordinary place's picture; a dungeon's badge
    // gets the same offset.
    badge.offset = {0, MARKER_SIZE * NPC_SCALE, 0};
  });
  // Adds no component, so nothing is drawn by it; MapViewCorners needs just its position.
  templates.add(std::string(TEMPLATES) + "markers/blue-cylinder", [](engine::GameObject&) {});
}

}  // namespace gloomward
