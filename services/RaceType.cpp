/*
 * Builds the static race objects from the rule records and finds them again by race code. Lookups
 * return references to these objects, so other code can compare races by address. Picture names
 * are built once with the object, while localised texts are looked up at each call.
 */
#include "services/RaceType.h"

#include <algorithm>
#include <stdexcept>

#include "ui/GameUtil.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {

// Members are initialised in the order the class declares them, and officialName comes last. The
// picture names must therefore read record.officialName, as the member is not yet built at that
// point.
RaceType::RaceType(const RaceRecord& record)
    : name(record.name),
      bonus(record.bonus),
      attrPerLv(record.attrPerLv),
      attrStart(record.attrStart),
      img_male("pvp_" + std::string(record.officialName) + "_m"),
      img_female("pvp_" + std::string(record.officialName) + "_f"),
      unlocked(record.unlocked),
      officialName(record.officialName) {}

// Defined in one file so the table is built in this order before FREE_RACES refers to it.
const RaceType RaceType::DWARF{DWARF_RACE};
const RaceType RaceType::HUMAN{HUMAN_RACE};
const RaceType RaceType::ORC{ORC_RACE};
const RaceType RaceType::FOREST_ELF{FOREST_ELF_RACE};
const RaceType RaceType::HIGH_ELF{HIGH_ELF_RACE};
const RaceType RaceType::DARK_ELF{DARK_ELF_RACE};
const RaceType RaceType::DRACONID{DRACONID_RACE};

namespace {

// Of searches only this table, so a race left out of it would be reported as not found.
const std::array<const RaceType*, 7> RACE_TYPES{&RaceType::DWARF,      &RaceType::HUMAN,    &RaceType::ORC,
                                                &RaceType::FOREST_ELF, &RaceType::HIGH_ELF, &RaceType::DARK_ELF,
                                                &RaceType::DRACONID};

}  // namespace

// Runs during static initialisation and calls Of, which reads each race's officialName. It must
// stay below the race definitions, or it would read strings that are not yet built.
const std::array<const RaceType*, 4> FREE_RACES = [] {
  std::array<const RaceType*, 4> races{};
  // The transform writes without a bounds check, so FREE_RACE_RECORDS must not hold more than the
  // four entries the array has room for.
  std::ranges::transform(FREE_RACE_RECORDS, races.begin(),
                         [](const RaceRecord* record) { return &RaceType::Of(*record); });
  return races;
}();

const RaceType& RaceType::GetRaceType(const std::string& code) { return Of(GetRaceRecord(code)); }

// Matches by officialName and not by the record's address, so a copy of a record finds the same
// race.
const RaceType& RaceType::Of(const RaceRecord& record) {
  for (const RaceType* race : RACE_TYPES)
    if (race->officialName == record.officialName) return *race;
  throw std::out_of_range("Race not found. race=" + std::string(record.officialName));
}

const std::string& RaceType::GetPvpImage(bool male) const { return male ? img_male : img_female; }

std::string RaceType::GetSprite(bool male) const { return GameUtil::LoadImage("monster-imgs/" + GetPvpImage(male)); }

std::string RaceType::GetCreationImage(bool male) const { return officialName + (male ? "_m" : "_f"); }

std::string RaceType::GetName() const { return MultilanguageRepository::GetValue("race_" + officialName); }

std::string RaceType::GetBonus() const { return MultilanguageRepository::GetValue("bonus_" + officialName); }

std::string RaceType::GetDescription() const { return MultilanguageRepository::GetValue("desc_" + officialName); }

}  // namespace gloomward
