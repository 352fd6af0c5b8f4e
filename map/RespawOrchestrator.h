#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "map/MapQuadrant.h"
#include "map/MapViewCorners.h"
#include "model/Quadrant.h"

namespace platform {
class MapView;
}

namespace gloomward {

// The quadrants around the player, by quadrant id, for the life of the process (scenes come
// and go; the registry is cleared only on purpose: a new start-up road, a logout), the requests
// that fill it and the per-frame passes over their markers. Main thread only; answers arrive
// in later frames, when the registry may have changed.
class RespawOrchestrator {
 public:
  // The map view markers are placed through, process-wide.
  static inline engine::Ref<platform::MapView> map;

  explicit RespawOrchestrator(platform::MapView& view);

  // Asks for each quadrant of the view the registry lacks, and for fresh respawns of each one
  // in which something expired.
  static void LoadAndUpdateQuadrants(const std::set<std::string>& viewQuadrants);
  // Enables the registered quadrants of the view and disables the others, shows or hides
  // their markers, and forgets those disabled for a minute or more. Throws what showing a
  // marker throws.
  static void UpdateQuadrants(const std::set<std::string>& viewQuadrants);

  // A quadrant the registry lacks, without "?sec=". The waiting panel covers the map while
  // it loads, but only a panel this load put up itself: a load made while another screen or
  // panel is on top takes none and releases none.
  static void LoadQuadrantNew(const std::string& quadrantId);
  // Fresh respawns: drops what died or expired, asks with the seconds since the last request
  // plus one, and counts the age from now.
  static void LoadQuadrantUpdate(MapQuadrant& quadrant);
  // The answer to LoadQuadrantNew(quadrantId): registered and shown under the id asked for,
  // whatever id the answer names; a second answer for a registered id is dropped.
  static void AddNewQuadrant(const std::string& quadrantId, Quadrant quadrant);
  // The answer to LoadQuadrantUpdate: the monsters and places the registered quadrant lacks
  // are appended (markers at the next refresh); dropped when the id is no longer registered.
  static void UpdateQuadrant(const std::string& quadrantId, const Quadrant& update);

  // Shows the markers inside the visible box, hides the others.
  void UpdateVisibilityMonsters() const;
  static void RotateMonstersAndMerchants(float rotation);
  // The battle against this monster was won: it is killed in every quadrant that has it.
  static void RemoveMonsterKilled(const std::string& monsterHash);
  static void RemoveQuadrant(const std::string& id);
  // Destroys every marker and forgets every quadrant.
  static void DestroyAllQuadrants();
  static bool QuadrantExist(const std::string& id) { return quadrants_.contains(id); }
  static MapQuadrant* GetQuadrant(const std::string& id);
  static const std::map<std::string, MapQuadrant>& Quadrants() { return quadrants_; }

  // The level the level filter uses: the loaded character's, else 1.
  static int32_t CharLevel();

  MapViewCorners viewCorners;

 private:
  static void releaseOwnPanel(const std::string& quadrantId);

  static inline std::map<std::string, MapQuadrant> quadrants_;
  // The waiting panel the new-quadrant loads put up, and the loads still waiting under it.
  static inline engine::Ref<engine::GameObject> ownPanel_;
  static inline std::set<std::string> panelLoads_;
};

}  // namespace gloomward
