#pragma once

#include <array>
#include <string>

#include "model/Attr.h"
#include "rules/Races.h"

namespace gloomward {

// One of the seven races of rules/Races.h as the client shows it: its table entry with the
// pictures and the description.
class RaceType {
 public:
  const std::string name;          // display name, not localised
  const std::string bonus;         // one line on the race bonus, not localised
  const Attr attrPerLv;            // only hp, atk, def and agi grow
  const Attr attrStart;            // attributes at level 1
  const std::string img_male;      // "pvp_" + officialName + "_m"
  const std::string img_female;    // "pvp_" + officialName + "_f"
  const bool unlocked;             // can be owned at all
  const std::string officialName;  // the race code the server stores

  static const RaceType DWARF;
  static const RaceType HUMAN;
  static const RaceType ORC;
  static const RaceType FOREST_ELF;
  static const RaceType HIGH_ELF;
  static const RaceType DARK_ELF;
  static const RaceType DRACONID;

  // The race whose officialName is the code, compared case-sensitively; the older code "draco"
  // also gives DRACONID. Throws std::out_of_range "Race not found. race=" + code.
  static const RaceType& GetRaceType(const std::string& code);
  // The client's view of a table entry.
  static const RaceType& Of(const RaceRecord& record);

  // img_male or img_female.
  const std::string& GetPvpImage(bool male) const;
  // The full figure "monster-imgs/" + GetPvpImage(male); throws as GameUtil::LoadImage when
  // the picture is missing.
  std::string GetSprite(bool male) const;
  // The img a new character of this race is created with: officialName + "_m" or "_f".
  std::string GetCreationImage(bool male) const;
  // The localised text under "desc_" + officialName.
  // The localised name, bonus line and description (keys "race_", "bonus_", "desc_" + code).
  std::string GetName() const;
  std::string GetBonus() const;
  std::string GetDescription() const;

 private:
  explicit RaceType(const RaceRecord& record);
};

// The races every player may use without owning them, in this order.
extern const std::array<const RaceType*, 4> FREE_RACES;

}  // namespace gloomward
