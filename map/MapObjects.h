#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "model/Quadrant.h"
#include "rules/Quadrants.h"

namespace gloomward {

// A monster of a quadrant as the map holds it: the record, when it arrived (MapClock) and its
// marker, empty until shown.
struct MapMonster {
  Monster record;
  int64_t timeCreation = 0;  // MapClock ms when the answer holding it was read
  engine::Ref<engine::GameObject> marker;

  // Summoned by a war horn, by its flag or its id: placed by the war-horn rule.
  bool IsHornPlaced() const;
  bool IsEmpty() const { return record.monster == 0; }
  // Only the horn flag keeps a monster from expiring.
  bool IsExpired() const;
  // Nothing for an offset that is not "x|y" of two 32-bit decimals.
  std::optional<Offset> GetOffset() const;
  // Where it stands, given its quadrant's corner; nothing for an unreadable offset.
  std::optional<GeoPoint> Position(const QLocation& corner) const;
  // The catalogue's power against the level filter; throws when the catalogue lacks the kind.
  bool IsAvaliableForCharLv(int32_t level) const;
  // Creates the hidden marker unless it has one. Throws std::invalid_argument for an
  // unreadable offset and std::runtime_error for a kind the catalogue lacks.
  void Add(const QLocation& corner);
  void Kill();
  void DestroyMarker();
  void SetRotation(float rotation) const;
  // Identity when merging an update: line, column and id.
  bool SameAs(const Monster& other) const;
};

// A merchant, blacksmith, jeweler or dungeon entrance of a quadrant as the map holds it.
struct MapNPC {
  NPC record;
  int64_t timeCreation = 0;  // MapClock ms when the answer holding it was read
  engine::Ref<engine::GameObject> marker;

  // An unreadable offset places the place at 0|0.
  Offset GetOffset() const;
  GeoPoint Position(const QLocation& corner) const;
  // "Images/npc/" + icon, or + name when there is no icon.
  std::string GetSprite() const;
  bool IsDungeon() const;
  bool IsExpired() const;
  void Add(const QLocation& corner);
  void DestroyMarker();
  void SetRotation(float rotation) const;
  // Identity when merging an update: the sequence.
  bool SameAs(const NPC& other) const { return record.sequence == other.sequence; }
};

}  // namespace gloomward
