#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Attr.h"

namespace gloomward {

// The seven races. The server stores only race codes (`officialName`): a character's race and
// the races it bought.
struct RaceRecord {
  std::string_view name;          // display name, not localised
  std::string_view officialName;  // the race code
  bool unlocked;                  // can be owned and played at all; false only for the High Elf
  Attr attrStart;                 // attributes at level 1
  Attr attrPerLv;                 // growth per level; only hp, atk, def and agi are used
  std::string_view bonus;         // one line on the race bonus, not localised
};

inline constexpr RaceRecord DWARF_RACE{"Dwarf",
                                       "dwarf",
                                       true,
                                       {.hp = 9, .atk = 9, .def = 8, .agi = 6, .magicRes = 20},
                                       {.hp = 4, .atk = 3, .def = 3, .agi = 2},
                                       "+20% Magic Resistance."};
inline constexpr RaceRecord HUMAN_RACE{"Human",
                                       "human",
                                       true,
                                       {.hp = 8, .atk = 9, .def = 8, .agi = 7, .bonusGold = 10},
                                       {.hp = 3, .atk = 3, .def = 3, .agi = 3},
                                       "+10% Gold Drop."};
inline constexpr RaceRecord ORC_RACE{
    "Orc",        "orc", true, {.hp = 9, .atk = 24, .def = 7, .agi = 7}, {.hp = 3, .atk = 3, .def = 2, .agi = 3},
    "+15 Damage."};
inline constexpr RaceRecord FOREST_ELF_RACE{"Forest Elf",
                                            "elf",
                                            true,
                                            {.hp = 8, .atk = 9, .def = 7, .agi = 8, .poisonRes = 20},
                                            {.hp = 3, .atk = 3, .def = 2, .agi = 4},
                                            "+20% Poison Resistance"};
inline constexpr RaceRecord HIGH_ELF_RACE{
    "High Elf",   "h-elf", false, {.hp = 8, .atk = 9, .def = 7, .agi = 8}, {.hp = 3, .atk = 3, .def = 2, .agi = 4},
    "Coming Soon"};
inline constexpr RaceRecord DARK_ELF_RACE{"Dark Elf",
                                          "d-elf",
                                          true,
                                          {.hp = 8, .atk = 9, .def = 7, .agi = 8, .magic = 10, .poisonDmg = 10},
                                          {.hp = 3, .atk = 3, .def = 2, .agi = 4},
                                          "+20% Poison Damage and +10 Magic"};
inline constexpr RaceRecord DRACONID_RACE{"Draconid",
                                          "draconid",
                                          true,
                                          {.hp = 8, .atk = 10, .def = 7, .agi = 7, .fireRes = 40},
                                          {.hp = 3, .atk = 4, .def = 3, .agi = 3},
                                          "+40% Fire Resistance."};

// The table in its fixed order.
inline constexpr std::array<const RaceRecord*, 7> RACE_RECORDS{
    &DWARF_RACE, &HUMAN_RACE, &ORC_RACE, &FOREST_ELF_RACE, &HIGH_ELF_RACE, &DARK_ELF_RACE, &DRACONID_RACE};
// The races every player may use without owning them, in this order.
inline constexpr std::array<const RaceRecord*, 4> FREE_RACE_RECORDS{&HUMAN_RACE, &ORC_RACE, &DWARF_RACE,
                                                                    &FOREST_ELF_RACE};
// Characters made before the draconid got its present code still carry this one.
inline constexpr std::string_view DRACONID_OLD_CODE = "draco";

// The race of a stored code, compared case-sensitively; "draco" also gives the Draconid. Throws
// std::out_of_range "Race not found. race=" + code.
const RaceRecord& GetRaceRecord(std::string_view code);
// One of the seven present codes (not the older "draco").
bool IsRaceCode(std::string_view code);
// A present code of a race that can be played: every race but the High Elf.
bool IsPlayableRace(std::string_view code);
bool IsFreeRace(const RaceRecord& race);

// Whether the bought codes `owned` hold the race of that code; the Draconid counts under
// "draco" too.
bool IsRaceUnlocked(const std::vector<std::string>& owned, std::string_view officialName);
// The free races in order, then the Draconid, High Elf and Dark Elf when owned.
std::vector<const RaceRecord*> GetRacesUnlocked(const std::vector<std::string>& owned);

// The race's start set, plus (lv − 1) × its growth in hp, atk, def and agi from level 2 on.
Attr RaceAttr(const RaceRecord& race, int32_t lv);

}  // namespace gloomward
