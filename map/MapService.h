#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class Templates;
}

namespace gloomward {

struct MapNPC;

// The markers on the map: objects made from the map templates under the markers root, placed
// once through the map view's conversion (RespawOrchestrator::map) and drawn by it.
class MapService {
 public:
  static constexpr const char* MONSTER_TEMPLATE = "Prefabs/map/monster2d";
  static constexpr const char* EXCLAMATION_TEMPLATE = "Prefabs/map/exclamation";
  static constexpr const char* TEMPLATES = "Prefabs/map/";
  static constexpr float MONSTER_SCALE = 0.6f;
  static constexpr float NPC_SCALE = 0.75f;

  // The object every marker is placed under: the map view's markers root, else a root
  // "monsters" of the topmost scene made on first use.
  static engine::GameObject& GetMarkersRoot();

  // Named "<catalogue id>_<hash>", the kind's picture on "img" at scale 0.6; throws
  // std::runtime_error when the catalogue lacks the kind.
  static engine::GameObject& AddMonster(int32_t monsterID, const std::string& monsterHash, double latitude,
                                        double longitude);
  // Named "<name>_<id>", the place's picture on "img" at 0.75 (a dungeon's raised, tilted and
  // at 1), with the badge "exclamation"; any failure is thrown again as std::runtime_error
  // "Error to Add NPC. Error=" + what.
  static engine::GameObject& AddNPC(const MapNPC& npc, double latitude, double longitude);
  static engine::GameObject& AddAnything(const std::string& templateName, double latitude, double longitude);
  static engine::GameObject& AddOnMap(const std::string& templatePath, double latitude, double longitude);
  static void UpdateMarkerLocation(engine::GameObject& object, double latitude, double longitude);
  static void SetMarkerRotation(engine::GameObject& object, float rotation);
  static void DestroyMarkerObject(engine::GameObject& object);

  // The three map templates.
  static void RegisterTemplates(engine::Templates& templates);
};

}  // namespace gloomward
