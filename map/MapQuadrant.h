#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "map/MapObjects.h"
#include "model/Quadrant.h"
#include "rules/Quadrants.h"

namespace gloomward {

// A quadrant as the map holds it (the record's name `Quadrant` is taken by the wire record):
// its monsters and places with their markers, and when it was last asked for and left. All
// times are MapClock milliseconds.
class MapQuadrant {
 public:
  // Arrived now: enabled, last updated now, every object arriving now.
  explicit MapQuadrant(const Quadrant& record);

  const std::string& id() const { return id_; }
  QLocation GetLocation() const { return location_; }
  void UpdateLastUpdate();
  // Whole seconds since the last request, rounded up.
  int32_t GetTimeWithoutUpdate() const;

  // Shows its objects while enabled (level filter at `charLevel`), destroys its markers
  // otherwise.
  void UpdateQuadrant(int32_t charLevel);
  // Markers for every live monster the character may see (others lose theirs) and every place.
  // A monster whose offset does not read or whose kind the catalogue lacks is skipped and
  // logged; the others are shown.
  void ShowAllMonstersAndNPCs(int32_t charLevel);
  void DestroyAll();
  void Destroy() { DestroyAll(); }
  void RemoveDeadAndExpired();
  // Kills the first monster with this hash; false when none has it.
  bool KillMonster(const std::string& monsterHash);
  void RotateAll(float rotation) const;
  // Nothing in it has expired (dead monsters do not count).
  bool IsUpdated() const;

  bool IsEnabled() const { return enabled_; }
  void Enable() { enabled_ = true; }
  // The first disable time stays until it is enabled and disabled again.
  void Disable();
  // Disabled for a minute or more.
  bool ShouldBeRemoved() const;
  bool IsInsideView(const std::set<std::string>& viewIds) const { return viewIds.contains(id_); }
  // Shows the markers whose world x lies in [left, right] and z in [bottom, top].
  void UpdateVisibilityMonstersAndNPCs(float maxTop, float maxRight, float maxBotton, float maxLeft) const;

  // Appends the monsters and places of an update answer this quadrant lacks, in all five
  // lists; markers for them come with the next showing.
  void Merge(const Quadrant& update);

  const std::vector<MapMonster>& respaw() const { return respaw_; }
  // Merchants, blacksmiths, jewelers and dungeons, in that order.
  std::vector<const MapNPC*> places() const;

  static constexpr int64_t REMOVE_AFTER_MS = 60'000;

 private:
  template <class F>
  void forEachPlaceList(F f);
  template <class F>
  void forEachPlaceList(F f) const;

  std::string id_;
  QLocation location_;
  std::vector<MapMonster> respaw_;
  std::vector<MapNPC> merchants_;
  std::vector<MapNPC> blacksmiths_;
  std::vector<MapNPC> jewelers_;
  std::vector<MapNPC> dungeons_;
  int64_t lastUpdate_ = 0;
  bool enabled_ = true;
  int64_t timeDisabled_ = 0;
};

}  // namespace gloomward
