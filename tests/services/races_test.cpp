/*
 * Pins the race table, the lookup by code, the image names and the rules for which races a
 * character may pick. Races are shared RaceType objects compared by address, and GetRaceType maps
 * a code from a saved record to one of them. GetRacesUnlocked lists the free races first and then
 * adds those whose codes the character owns. Descriptions come from the translations, so that test
 * runs inside CharWorld.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "CharWorld.h"
#include "model/Attr.h"
#include "model/Json.h"
#include "model/PlayerChar.h"
#include "services/RaceService.h"
#include "services/RaceType.h"
#include "ui/MultilanguageRepository.h"

using gloomward::Attr;
using gloomward::RaceType;

namespace {

// code is what GetRaceType takes and what officialName must hold; name is the display text. The
// two can differ by more than case: "elf" is shown as "Forest Elf".
struct RaceRow {
  const char* code;
  const RaceType* race;
  const char* name;
  bool unlocked;
  Attr start;
  Attr perLv;
  const char* bonus;
};

class RaceTable : public ::testing::TestWithParam<RaceRow> {};

// The lookup has to return the shared object itself and not an equal copy, since other code
// compares races by pointer, as the FREE_RACES test does.
TEST_P(RaceTable, holdsEachRaceUnderItsCode) {
  const RaceRow& row = GetParam();
  const RaceType& race = RaceType::GetRaceType(row.code);
  EXPECT_EQ(&race, row.race);
  EXPECT_EQ(race.officialName, row.code);
  EXPECT_EQ(race.name, row.name);
  EXPECT_EQ(race.unlocked, row.unlocked);
  // The whole set, so a member left out of the table shows as well.
  EXPECT_EQ(gloomward::Json(race.attrStart), gloomward::Json(row.start));
  // Comparing the JSON form covers the members in one step and prints both sets when they differ.
  EXPECT_EQ(gloomward::Json(race.attrPerLv), gloomward::Json(row.perLv));
  EXPECT_EQ(race.bonus, row.bonus);
}

// Designated initialisers must follow the declaration order of Attr, and members left out keep
// their defaults, which are compared too. Some bonuses are already part of the start values: the
// orc's attack of 24 is the usual 9 plus the 15 from its bonus text, and the dwarf's 20% is its
// magicRes. The older code "draco" has no row because officialName would be "draconid" and the
// code check would fail.
INSTANTIATE_TEST_SUITE_P(RaceType, RaceTable,
                         ::testing::Values(RaceRow{"dwarf",
                                                   &RaceType::DWARF,
                                                   "Dwarf",
                                                   true,
                                                   {.hp = 9, .atk = 9, .def = 8, .agi = 6, .magicRes = 20},
                                                   {.hp = 4, .atk = 3, .def = 3, .agi = 2},
                                                   "+20% Magic Resistance."},
                                           RaceRow{"human",
                                                   &RaceType::HUMAN,
                                                   "Human",
                                                   true,
                                                   {.hp = 8, .atk = 9, .def = 8, .agi = 7, .bonusGold = 10},
                                                   {.hp = 3, .atk = 3, .def = 3, .agi = 3},
                                                   "+10% Gold Drop."},
                                           RaceRow{"orc",
                                                   &RaceType::ORC,
                                                   "Orc",
                                                   true,
                                                   {.hp = 9, .atk = 24, .def = 7, .agi = 7},
                                                   {.hp = 3, .atk = 3, .def = 2, .agi = 3},
                                                   "+15 Damage."},
                                           RaceRow{"elf",
                                                   &RaceType::FOREST_ELF,
                                                   "Forest Elf",
                                                   true,
                                                   {.hp = 8, .atk = 9, .def = 7, .agi = 8, .poisonRes = 20},
                                                   {.hp = 3, .atk = 3, .def = 2, .agi = 4},
                                                   "+20% Poison Resistance"},
                                           RaceRow{"h-elf",
                                                   &RaceType::HIGH_ELF,
                                                   "High Elf",
                                                   false,
                                                   {.hp = 8, .atk = 9, .def = 7, .agi = 8},
                                                   {.hp = 3, .atk = 3, .def = 2, .agi = 4},
                                                   "Coming Soon"},
                                           RaceRow{
                                               "d-elf",
                                               &RaceType::DARK_ELF,
                                               "Dark Elf",
                                               true,
                                               {.hp = 8, .atk = 9, .def = 7, .agi = 8, .magic = 10, .poisonDmg = 10},
                                               {.hp = 3, .atk = 3, .def = 2, .agi = 4},
                                               "+20% Poison Damage and +10 Magic"},
                                           RaceRow{"draconid",
                                                   &RaceType::DRACONID,
                                                   "Draconid",
                                                   true,
                                                   {.hp = 8, .atk = 10, .def = 7, .agi = 7, .fireRes = 40},
                                                   {.hp = 3, .atk = 4, .def = 3, .agi = 3},
                                                   "+40% Fire Resistance."}));

// An unknown code throws and never falls back to a default race. "forest elf" fails because the
// lookup goes by code and not by display name, and "Orc" fails on its capital alone. The message
// repeats the code exactly as it was asked for.
TEST(RaceType, theOlderDraconidCodeFindsTheSameRaceAndCodesAreCaseSensitive) {
  EXPECT_EQ(&RaceType::GetRaceType("draco"), &RaceType::GetRaceType("draconid"));
  for (const char* code : {"Orc", "DWARF", "forest elf", ""})
    EXPECT_THROW(RaceType::GetRaceType(code), std::out_of_range) << code;
  try {
    RaceType::GetRaceType("Orc");
    FAIL() << "no error";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "Race not found. race=Orc");
  }
}

// Both kinds of image end in "_m" or "_f" after the code; the PvP ones also start with "pvp_".
// img_male and img_female hold the same text that GetPvpImage builds, so a changed code or prefix
// has to reach both, along with the image assets of that name.
TEST(RaceType, picturesAndCreationImagesAreNamedAfterTheCode) {
  EXPECT_EQ(RaceType::DARK_ELF.GetPvpImage(true), "pvp_d-elf_m");
  EXPECT_EQ(RaceType::DARK_ELF.GetPvpImage(false), "pvp_d-elf_f");
  EXPECT_EQ(RaceType::DARK_ELF.img_male, "pvp_d-elf_m");
  EXPECT_EQ(RaceType::HUMAN.img_female, "pvp_human_f");
  EXPECT_EQ(RaceType::DRACONID.GetCreationImage(true), "draconid_m");
  EXPECT_EQ(RaceType::FOREST_ELF.GetCreationImage(false), "elf_f");
}

// The order matters because GetRacesUnlocked begins its result with these four in the same
// sequence.
TEST(RaceType, freeRacesAreHumanOrcDwarfAndForestElfInThisOrder) {
  EXPECT_EQ(gloomward::FREE_RACES, (std::array<const RaceType*, 4>{&RaceType::HUMAN, &RaceType::ORC, &RaceType::DWARF,
                                                                   &RaceType::FOREST_ELF}));
}

// owned holds codes as they are saved, while unlocked holds display names, which makes a failed
// comparison easy to read.
struct OwnedRaces {
  std::vector<std::string> owned;
  std::vector<std::string> unlocked;  // names, in order
};

class RacesUnlocked : public ::testing::TestWithParam<OwnedRaces> {};

// The result holds pointers to the shared races, so reading the names needs no copies and no
// ownership passes to the caller.
TEST_P(RacesUnlocked, areTheFreeOnesThenTheOwnedInAFixedOrder) {
  gloomward::PlayerChar character;
  character.races = GetParam().owned;
  std::vector<std::string> names;
  for (const RaceType* race : gloomward::GetRacesUnlocked(character)) names.push_back(race->name);
  EXPECT_EQ(names, GetParam().unlocked);
}

// The order of buying plays no part: with "d-elf" owned before "draconid", Draconid still comes
// first. Owning a free race does not list it twice, and "D-ELF" is ignored without an error. The
// High Elf is listed once owned although its own unlocked flag is false.
INSTANTIATE_TEST_SUITE_P(RaceService, RacesUnlocked,
                         ::testing::Values(OwnedRaces{{}, {"Human", "Orc", "Dwarf", "Forest Elf"}},
                                           OwnedRaces{{"draco"}, {"Human", "Orc", "Dwarf", "Forest Elf", "Draconid"}},
                                           OwnedRaces{{"d-elf", "draconid"},
                                                      {"Human", "Orc", "Dwarf", "Forest Elf", "Draconid", "Dark Elf"}},
                                           OwnedRaces{{"h-elf"}, {"Human", "Orc", "Dwarf", "Forest Elf", "High Elf"}},
                                           OwnedRaces{{"human", "orc", "D-ELF"},
                                                      {"Human", "Orc", "Dwarf", "Forest Elf"}}));

// This is a question about the character and not about the unlocked flag of the race: Dark Elf and
// Draconid carry true there, yet a new character may not use them until their codes are in races.
// The older "draco" counts for Draconid here as well.
TEST(RaceService, aRaceIsUnlockedWhenFreeOrOwned) {
  gloomward::PlayerChar character;
  EXPECT_TRUE(gloomward::IsRaceUnlock(character, RaceType::FOREST_ELF));
  EXPECT_FALSE(gloomward::IsRaceUnlock(character, RaceType::DARK_ELF));
  EXPECT_FALSE(gloomward::IsRaceUnlock(character, RaceType::DRACONID));
  character.races = {"draco", "d-elf"};
  EXPECT_TRUE(gloomward::IsRaceUnlock(character, RaceType::DARK_ELF));
  EXPECT_TRUE(gloomward::IsRaceUnlock(character, RaceType::DRACONID));
  EXPECT_FALSE(gloomward::IsRaceUnlock(character, RaceType::HIGH_ELF));
}

// GetDescription hands back TRANSLATE_ERROR instead of throwing, so a race without text is only
// noticed by comparing with that constant. The list is written out by hand; a new race has to be
// added to it to be covered.
TEST_F(CharWorld, everyRaceHasADescriptionUnderItsCode) {
  for (const RaceType* race : {&RaceType::DWARF, &RaceType::HUMAN, &RaceType::ORC, &RaceType::FOREST_ELF,
                               &RaceType::HIGH_ELF, &RaceType::DARK_ELF, &RaceType::DRACONID})
    EXPECT_NE(race->GetDescription(), gloomward::MultilanguageRepository::TRANSLATE_ERROR) << race->officialName;
  EXPECT_EQ(RaceType::ORC.GetDescription(),
            "Brutal raiders of the blood wastes. Orcs strike harder than any other race.");
}

}  // namespace
