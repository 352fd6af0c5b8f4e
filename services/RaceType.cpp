#include "services/RaceType.h"

#include <stdexcept>
#include <utility>

#include "ui/GameUtil.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {

RaceType::RaceType(std::string name, std::string officialName, bool unlocked, Attr attrStart, Attr attrPerLv,
                   std::string bonus)
    : name(std::move(name)),
      bonus(std::move(bonus)),
      attrPerLv(attrPerLv),
      attrStart(attrStart),
      img_male("pvp_" + officialName + "_m"),
      img_female("pvp_" + officialName + "_f"),
      unlocked(unlocked),
      officialName(std::move(officialName)) {}

// Defined in one file so the table is built in this order before FREE_RACES refers to it.
const RaceType RaceType::DWARF{"Dwarf", "dwarf", true, {.hp = 9, .atk = 9, .def = 8, .agi = 6, .magicRes = 20},
                               {.hp = 4, .atk = 3, .def = 3, .agi = 2}, "+20% Magic Resistance."};
const RaceType RaceType::HUMAN{"Human", "human", true, {.hp = 8, .atk = 9, .def = 8, .agi = 7, .bonusGold = 10},
                               {.hp = 3, .atk = 3, .def = 3, .agi = 3}, "+10% Gold Drop."};
const RaceType RaceType::ORC{"Orc", "orc", true, {.hp = 9, .atk = 24, .def = 7, .agi = 7},
                             {.hp = 3, .atk = 3, .def = 2, .agi = 3}, "+15 Damage."};
const RaceType RaceType::FOREST_ELF{"Forest Elf", "elf", true, {.hp = 8, .atk = 9, .def = 7, .agi = 8, .poisonRes = 20},
                                    {.hp = 3, .atk = 3, .def = 2, .agi = 4}, "+20% Poison Resistance"};
const RaceType RaceType::HIGH_ELF{"High Elf", "h-elf", false, {.hp = 8, .atk = 9, .def = 7, .agi = 8},
                                  {.hp = 3, .atk = 3, .def = 2, .agi = 4}, "Coming Soon"};
const RaceType RaceType::DARK_ELF{"Dark Elf", "d-elf", true,
                                  {.hp = 8, .atk = 9, .def = 7, .agi = 8, .magic = 10, .poisonDmg = 10},
                                  {.hp = 3, .atk = 3, .def = 2, .agi = 4}, "+20% Poison Damage and +10 Magic"};
const RaceType RaceType::DRACONID{"Draconid", "draconid", true, {.hp = 8, .atk = 10, .def = 7, .agi = 7, .fireRes = 40},
                                  {.hp = 3, .atk = 4, .def = 3, .agi = 3}, "+40% Fire Resistance."};

const std::array<const RaceType*, 4> FREE_RACES{&RaceType::HUMAN, &RaceType::ORC, &RaceType::DWARF,
                                                &RaceType::FOREST_ELF};

namespace {

// Characters made before the draconid got its present code still carry this one.
constexpr const char* DRACONID_OLD_CODE = "draco";

const std::array<const RaceType*, 7> RACE_TYPES{&RaceType::DWARF,    &RaceType::HUMAN,    &RaceType::ORC,
                                                &RaceType::FOREST_ELF, &RaceType::HIGH_ELF, &RaceType::DARK_ELF,
                                                &RaceType::DRACONID};

}  // namespace

const RaceType& RaceType::GetRaceType(const std::string& code) {
  if (code == DRACONID_OLD_CODE) return DRACONID;
  for (const RaceType* race : RACE_TYPES)
    if (race->officialName == code) return *race;
  throw std::out_of_range("Race not found. race=" + code);
}

const std::string& RaceType::GetPvpImage(bool male) const { return male ? img_male : img_female; }

std::string RaceType::GetSprite(bool male) const { return GameUtil::LoadImage("monster-imgs/" + GetPvpImage(male)); }

std::string RaceType::GetCreationImage(bool male) const { return officialName + (male ? "_m" : "_f"); }

std::string RaceType::GetDescription() const { return MultilanguageRepository::GetValue("desc_" + officialName); }

}  // namespace gloomward
