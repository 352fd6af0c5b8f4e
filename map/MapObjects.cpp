/*
 * Works out where monsters and places stand and when they expire, and ties each to at most one
 * marker. The offset text is parsed on each request, and the resulting point goes to MapService,
 * which makes the marker. Add does nothing while a marker is held, so DestroyMarker has to run
 * before an object can be placed anew.
 */
#include "map/MapObjects.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "map/MapClock.h"
#include "map/MapService.h"
#include "repository/MonsterRepository.h"
#include "rules/MapSight.h"

namespace gloomward {

// An id such as "horn12" is enough for the placing rule, but expiry looks at the flag alone.
bool MapMonster::IsHornPlaced() const { return record.horn || record.id.starts_with("horn"); }

bool MapMonster::IsExpired() const {
  return IsMonsterExpired(MapClock::nowMs(), timeCreation, record.lifetime, record.horn);
}

std::optional<Offset> MapMonster::GetOffset() const { return ParseOffset(record.offset); }

std::optional<GeoPoint> MapMonster::Position(const QLocation& corner) const {
  const auto offset = GetOffset();
  if (!offset) return std::nullopt;
  // The war-horn rule takes no quadrant corner, so corner has no effect on such a monster.
  if (IsHornPlaced()) return WarHornPoint(record.line, record.column, *offset);
  return SquarePoint(corner, record.line, record.column, *offset);
}

bool MapMonster::IsAvaliableForCharLv(int32_t level) const {
  return IsMonsterShownAtLevel(MonsterRepository::GetMonsterByID(record.monster).power, level);
}

void MapMonster::Add(const QLocation& corner) {
  if (marker) return;
  const auto at = Position(corner);
  // Thrown before a marker is made, so the monster is left without one and can be tried again.
  if (!at)
    throw std::invalid_argument("The offset \"" + record.offset + "\" of monster " + record.id +
                                " is not two whole numbers \"x|y\".");
  if (IsHornPlaced()) {
    engine::Log::info("New War Horn Monster: lat=" + std::to_string(at->lat) + " lon=" + std::to_string(at->lon));
  }
  marker = MapService::AddMonster(record.monster, record.id, at->lat, at->lon);
}

void MapMonster::Kill() {
  // The record stays in its list, marked dead, until MapQuadrant::RemoveDeadAndExpired erases it.
  record.dead = true;
  DestroyMarker();
}

void MapMonster::DestroyMarker() {
  if (engine::GameObject* object = marker.get()) MapService::DestroyMarkerObject(*object);
  marker.reset();
}

void MapMonster::SetRotation(float rotation) const {
  if (engine::GameObject* object = marker.get()) MapService::SetMarkerRotation(*object, rotation);
}

bool MapMonster::SameAs(const Monster& other) const {
  return record.line == other.line && record.column == other.column && record.id == other.id;
}

Offset MapNPC::GetOffset() const { return ParseOffset(record.offset).value_or(Offset{}); }

GeoPoint MapNPC::Position(const QLocation& corner) const {
  return SquarePoint(corner, record.line, record.column, GetOffset());
}

std::string MapNPC::GetSprite() const { return "Images/npc/" + (record.icon.empty() ? record.name : record.icon); }

// Decided by the icon, not the name; MapService::AddNPC tilts and enlarges the picture on this
// answer.
bool MapNPC::IsDungeon() const { return record.icon == "cave" || record.icon == "crypt"; }

// The qualifier is needed: a plain IsExpired would find this member, which takes no arguments.
bool MapNPC::IsExpired() const { return gloomward::IsExpired(MapClock::nowMs(), timeCreation, record.lifetime); }

void MapNPC::Add(const QLocation& corner) {
  if (marker) return;
  const GeoPoint at = Position(corner);
  marker = MapService::AddNPC(*this, at.lat, at.lon);
}

void MapNPC::DestroyMarker() {
  if (engine::GameObject* object = marker.get()) MapService::DestroyMarkerObject(*object);
  marker.reset();
}

void MapNPC::SetRotation(float rotation) const {
  if (engine::GameObject* object = marker.get()) MapService::SetMarkerRotation(*object, rotation);
}

}  // namespace gloomward
