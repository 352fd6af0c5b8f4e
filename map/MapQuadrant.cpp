/*
 * Holds the contents of one quadrant and brings their markers in line with its state. The
 * constructor and Merge only fill the lists; markers are made when UpdateQuadrant runs while the
 * quadrant is enabled and destroyed when it runs while disabled, so Disable alone leaves them
 * standing. UpdateVisibilityMonstersAndNPCs is a separate step that switches existing markers on
 * and off without making or destroying them. Monsters are handled apart from the four place lists,
 * since they can also die and depend on the character's level.
 */
#include "map/MapQuadrant.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "map/MapClock.h"

namespace gloomward {
namespace {

std::vector<MapNPC> arrived(const std::vector<NPC>& records, int64_t now) {
  std::vector<MapNPC> places;
  for (const NPC& record : records) places.push_back({record, now, {}});
  return places;
}

void showIn(engine::GameObject* marker, bool shown) {
  // setActive is called only on a real change, so repeated visibility passes leave settled markers
  // alone.
  if (marker && marker->activeSelf() != shown) marker->setActive(shown);
}

bool insideBox(const engine::GameObject& marker, float top, float right, float bottom, float left) {
  const engine::Vec3& at = marker.transform().localPosition;
  // Markers exactly on an edge count as inside. The bounds must be in the same space as
  // localPosition, that is, relative to the markers root.
  return at.x >= left && at.x <= right && at.z >= bottom && at.z <= top;
}

// The search covers entries added a moment before, so a record repeated within one update goes in
// once. An object already known keeps its old record and arrival time; nothing is copied over it.
template <class Item>
void appendMissing(std::vector<Item>& mine, const auto& theirs, int64_t now) {
  for (const auto& record : theirs) {
    const bool known = std::any_of(mine.begin(), mine.end(), [&](const Item& m) { return m.SameAs(record); });
    if (!known) mine.push_back({record, now, {}});
  }
}

}  // namespace

MapQuadrant::MapQuadrant(const Quadrant& record) : id_(record.id) {
  const auto corner = ParseQuadrantId(record.id);
  if (!corner) throw std::invalid_argument("\"" + record.id + "\" is no quadrant id (a corner such as -12.34x-45.67).");
  location_ = *corner;
  // One clock reading serves the quadrant and its objects, so they share the same arrival time.
  const int64_t now = MapClock::nowMs();
  lastUpdate_ = now;
  for (const Monster& monster : record.respaw) respaw_.push_back({monster, now, {}});
  merchants_ = arrived(record.merchants, now);
  blacksmiths_ = arrived(record.blacksmiths, now);
  jewelers_ = arrived(record.jewelers, now);
  dungeons_ = arrived(record.dungeons, now);
}

// f receives the whole list, not single places, so that RemoveDeadAndExpired can erase from it.
template <class F>
void MapQuadrant::forEachPlaceList(F f) {
  for (auto* list : {&merchants_, &blacksmiths_, &jewelers_, &dungeons_}) f(*list);
}

template <class F>
void MapQuadrant::forEachPlaceList(F f) const {
  for (const auto* list : {&merchants_, &blacksmiths_, &jewelers_, &dungeons_}) f(*list);
}

void MapQuadrant::UpdateLastUpdate() { lastUpdate_ = MapClock::nowMs(); }

int32_t MapQuadrant::GetTimeWithoutUpdate() const {
  const int64_t elapsed = std::max<int64_t>(0, MapClock::nowMs() - lastUpdate_);
  // Adding 999 rounds up: 1 ms and 1000 ms both give 1, 1001 ms gives 2. The cap is applied before
  // narrowing to 32 bits.
  return static_cast<int32_t>(std::min<int64_t>((elapsed + 999) / 1000, INT32_MAX));
}

void MapQuadrant::UpdateQuadrant(int32_t charLevel) {
  if (enabled_)
    ShowAllMonstersAndNPCs(charLevel);
  else
    DestroyAll();
}

void MapQuadrant::ShowAllMonstersAndNPCs(int32_t charLevel) {
  for (MapMonster& monster : respaw_) {
    try {
      // The level test comes last because it looks the kind up in the catalogue and may throw;
      // empty, dead and expired records never get that far.
      if (monster.IsEmpty() || monster.record.dead || monster.IsExpired() || !monster.IsAvaliableForCharLv(charLevel)) {
        monster.DestroyMarker();
        continue;
      }
      monster.Add(location_);
    } catch (const std::exception& e) {
      // One bad record costs its own marker only, not the refresh of the whole map.
      monster.DestroyMarker();
      engine::Log::warning("Monster " + monster.record.id + " of quadrant " + id_ + " skipped: " + e.what());
    }
  }
  // Places have no level filter, and an expired one still gets its marker here until
  // RemoveDeadAndExpired takes it out.
  forEachPlaceList([this](std::vector<MapNPC>& list) {
    for (MapNPC& place : list) place.Add(location_);
  });
}

void MapQuadrant::DestroyAll() {
  for (MapMonster& monster : respaw_) monster.DestroyMarker();
  forEachPlaceList([](std::vector<MapNPC>& list) {
    for (MapNPC& place : list) place.DestroyMarker();
  });
}

void MapQuadrant::RemoveDeadAndExpired() {
  std::erase_if(respaw_, [](MapMonster& monster) {
    if (!monster.record.dead && !monster.IsExpired()) return false;
    // Destroyed while the entry holding the reference still exists; erase_if drops the entry
    // afterwards.
    monster.DestroyMarker();
    return true;
  });
  forEachPlaceList([](std::vector<MapNPC>& list) {
    std::erase_if(list, [](MapNPC& place) {
      if (!place.IsExpired()) return false;
      place.DestroyMarker();
      return true;
    });
  });
}

bool MapQuadrant::KillMonster(const std::string& monsterHash) {
  for (MapMonster& monster : respaw_) {
    if (monster.record.id != monsterHash) continue;
    // The entry stays listed, so a Merge that brings the same monster again finds it known and
    // does not revive it.
    monster.Kill();
    return true;
  }
  return false;
}

void MapQuadrant::RotateAll(float rotation) const {
  for (const MapMonster& monster : respaw_) monster.SetRotation(rotation);
  forEachPlaceList([rotation](const std::vector<MapNPC>& list) {
    for (const MapNPC& place : list) place.SetRotation(rotation);
  });
}

bool MapQuadrant::IsUpdated() const {
  for (const MapMonster& monster : respaw_)
    if (!monster.record.dead && monster.IsExpired()) return false;
  bool updated = true;
  forEachPlaceList([&updated](const std::vector<MapNPC>& list) {
    for (const MapNPC& place : list) updated = updated && !place.IsExpired();
  });
  return updated;
}

void MapQuadrant::Disable() {
  if (!enabled_) return;
  engine::Log::info("Quadrant disabled. id=" + id_);
  enabled_ = false;
  timeDisabled_ = MapClock::nowMs();
}

// Disabled at 5,000 ms, it qualifies from 65,000 ms on, that moment included, unless Enable is
// called first.
bool MapQuadrant::ShouldBeRemoved() const { return !enabled_ && MapClock::nowMs() >= timeDisabled_ + REMOVE_AFTER_MS; }

void MapQuadrant::UpdateVisibilityMonstersAndNPCs(float maxTop, float maxRight, float maxBotton, float maxLeft) const {
  auto pass = [&](engine::GameObject* marker) {
    if (marker) showIn(marker, insideBox(*marker, maxTop, maxRight, maxBotton, maxLeft));
  };
  for (const MapMonster& monster : respaw_) pass(monster.marker.get());
  forEachPlaceList([&pass](const std::vector<MapNPC>& list) {
    for (const MapNPC& place : list) pass(place.marker.get());
  });
}

// Leaves lastUpdate_ as it is; the time of the request is recorded through UpdateLastUpdate.
void MapQuadrant::Merge(const Quadrant& update) {
  const int64_t now = MapClock::nowMs();
  appendMissing(respaw_, update.respaw, now);
  appendMissing(merchants_, update.merchants, now);
  appendMissing(blacksmiths_, update.blacksmiths, now);
  appendMissing(jewelers_, update.jewelers, now);
  appendMissing(dungeons_, update.dungeons, now);
}

// The pointers lead into the lists themselves, so do not keep them across Merge or
// RemoveDeadAndExpired, which may move or erase the entries.
std::vector<const MapNPC*> MapQuadrant::places() const {
  std::vector<const MapNPC*> all;
  forEachPlaceList([&all](const std::vector<MapNPC>& list) {
    for (const MapNPC& place : list) all.push_back(&place);
  });
  return all;
}

}  // namespace gloomward
