/*
 * Looks up race records by code and works out which races a player may use and what attributes a
 * race has at a level. Records are handed out as references or pointers to the constant table, so
 * callers never own or free them.
 */
#include "rules/Races.h"

#include <algorithm>
#include <stdexcept>

namespace gloomward {
namespace {

bool holds(const std::vector<std::string>& owned, std::string_view code) {
  return std::ranges::find(owned, code) != owned.end();
}

}  // namespace

const RaceRecord& GetRaceRecord(std::string_view code) {
  // Checked first because no record carries the old code.
  if (code == DRACONID_OLD_CODE) return DRACONID_RACE;
  for (const RaceRecord* race : RACE_RECORDS)
    if (race->officialName == code) return *race;
  throw std::out_of_range("Race not found. race=" + std::string(code));
}

bool IsRaceCode(std::string_view code) {
  return std::ranges::any_of(RACE_RECORDS, [code](const RaceRecord* race) { return race->officialName == code; });
}

// IsRaceCode goes first so that an unknown code gives false instead of the lookup's exception.
bool IsPlayableRace(std::string_view code) { return IsRaceCode(code) && GetRaceRecord(code).unlocked; }

bool IsFreeRace(const RaceRecord& race) {
  // Compares addresses, so a copy of a free race's record does not count as free.
  return std::ranges::find(FREE_RACE_RECORDS, &race) != FREE_RACE_RECORDS.end();
}

bool IsRaceUnlocked(const std::vector<std::string>& owned, std::string_view officialName) {
  if (officialName == DRACONID_RACE.officialName) return holds(owned, officialName) || holds(owned, DRACONID_OLD_CODE);
  return holds(owned, officialName);
}

std::vector<const RaceRecord*> GetRacesUnlocked(const std::vector<std::string>& owned) {
  std::vector<const RaceRecord*> races(FREE_RACE_RECORDS.begin(), FREE_RACE_RECORDS.end());
  for (const RaceRecord* bought : {&DRACONID_RACE, &HIGH_ELF_RACE, &DARK_ELF_RACE})
    if (IsRaceUnlocked(owned, bought->officialName)) races.push_back(bought);
  return races;
}

Attr RaceAttr(const RaceRecord& race, int32_t lv) {
  Attr attr = race.attrStart;
  if (lv <= 1) return attr;
  // A human at level 5 gains 4 levels of growth: hp 8 + 4 × 3 = 20.
  const int32_t levels = lv - 1;
  attr.hp += levels * race.attrPerLv.hp;
  attr.atk += levels * race.attrPerLv.atk;
  attr.def += levels * race.attrPerLv.def;
  attr.agi += levels * race.attrPerLv.agi;
  return attr;
}

}  // namespace gloomward
