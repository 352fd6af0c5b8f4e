/*
 * Checks what a character owns and may use: skill points, skills, NPC levels, races, backpack
 * slots, mounts, relics and the public copy of its values. Most helpers work directly on the
 * PlayerChar passed in, so a bare object is enough for them. Skill points and the public values
 * are checked on a character loaded through CharWorld. Lookups and additions share the same lists
 * inside the record, and one lookup, GetLevelNPC, also adds to its list.
 */
#include <gtest/gtest.h>
#include <string>

#include "CharWorld.h"
#include "services/CharPossessions.h"
#include "services/CharService.h"

using gloomward::PlayerChar;

namespace {

// Without skills the points come to level + 3: 4 at level 1, 6 at level 3. They are worked out
// from the current experience, so setting exp is enough and no level has to be stored. HasSP
// accepts an exact match.
TEST_F(CharWorld, levelOneWithoutSkillsHasFourSkillPoints) {
  PlayerChar& character = load(hero());
  EXPECT_EQ(gloomward::GetSP(character), 4);
  EXPECT_TRUE(gloomward::HasSP(character, 4));
  EXPECT_FALSE(gloomward::HasSP(character, 5));
  character.exp = 111;  // level 3
  EXPECT_EQ(gloomward::GetSP(character), 6);
}

// The second "fireball" raises the existing entry, so two entries remain after three calls.
// GetSkillAcquired returns a pointer that is null for a skill not owned; callers have to test it
// before reading lv.
TEST(CharPossessions, anOwnedSkillGainsALevelAndANewOneStartsAtOne) {
  PlayerChar character;
  gloomward::AddOrUpdateSkillAcquired(character, "fireball");
  gloomward::AddOrUpdateSkillAcquired(character, "fireball");
  gloomward::AddOrUpdateSkillAcquired(character, "heal");
  ASSERT_EQ(character.skills.size(), 2u);
  EXPECT_EQ(gloomward::GetSkillAcquired(character, "fireball")->lv, 2);
  EXPECT_EQ(gloomward::GetSkillAcquired(character, "heal")->lv, 1);
  EXPECT_EQ(gloomward::GetSkillAcquired(character, "smite"), nullptr);
  EXPECT_TRUE(gloomward::HasSkillAcquired(character, "heal"));
}

// GetLevelNPC is not a pure read: an unknown name is appended with level 1, and asking again finds
// that entry. Code that calls it while walking npcs must expect the list to grow.
TEST(CharPossessions, anNpcNeverMetIsAddedAtLevelOne) {
  PlayerChar character;
  character.npcs.push_back({"blacksmith", 4});
  EXPECT_EQ(gloomward::GetLevelNPC(character, "blacksmith").lv, 4);
  EXPECT_EQ(gloomward::GetLevelNPC(character, "jeweler").lv, 1);
  ASSERT_EQ(character.npcs.size(), 2u);
  EXPECT_EQ(character.npcs.back().name, "jeweler");
  gloomward::GetLevelNPC(character, "jeweler");
  EXPECT_EQ(character.npcs.size(), 2u) << "met once, added once";
}

struct RaceCase {
  const char* name;
  std::vector<std::string> owned;
  const char* race;
  bool unlocked;
};

void PrintTo(const RaceCase& c, std::ostream* out) { *out << c.name; }

class RaceUnlocked : public ::testing::TestWithParam<RaceCase> {};

TEST_P(RaceUnlocked, readsTheOwnedOfficialNames) {
  PlayerChar character;
  character.races = GetParam().owned;
  EXPECT_EQ(gloomward::IsRaceUnlocked(character, GetParam().race), GetParam().unlocked);
}

// The alias works in one direction: owning "draco" answers for "draconid", but owning "draconid"
// does not answer for "draco". Callers should therefore ask with the newer code.
INSTANTIATE_TEST_SUITE_P(Races, RaceUnlocked,
                         ::testing::Values(RaceCase{"draconidByName", {"draconid"}, "draconid", true},
                                           RaceCase{"draconidByItsOlderName", {"draco"}, "draconid", true},
                                           RaceCase{"theOlderNameIsNotARaceOfItsOwn", {"draconid"}, "draco", false},
                                           RaceCase{"darkElf", {"draco", "d-elf"}, "d-elf", true},
                                           RaceCase{"notBought", {"draco"}, "d-elf", false},
                                           RaceCase{"namesAreCaseSensitive", {"Draconid"}, "draconid", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// slot is a count of what was bought, and 9 is the first value that counts as complete.
TEST(CharPossessions, backpackRowsAreAllBoughtAtNine) {
  PlayerChar character;
  character.shop.slot = 8;
  EXPECT_FALSE(character.HasAllSlots());
  character.shop.slot = 9;
  EXPECT_TRUE(character.HasAllSlots());
}

TEST(CharPossessions, mountsRelicsAndSexByTheirIds) {
  PlayerChar character;
  gloomward::AddMount(character, "wolf");
  EXPECT_TRUE(gloomward::HasMount(character, "wolf"));
  EXPECT_FALSE(gloomward::HasMount(character, "horse"));
  gloomward::SetMount(character, "wolf");
  EXPECT_EQ(character.mount, "wolf");
  // An empty id takes the mount off, stored as the word "none" and not as an empty string.
  gloomward::SetMount(character, "");
  EXPECT_EQ(character.mount, "none");
  gloomward::AddRelic(character, 7);
  EXPECT_TRUE(gloomward::HasRelic(character, 7));
  EXPECT_FALSE(gloomward::HasRelic(character, 8));

  // The first element spells out std::pair so that the plain braces after it can convert to the
  // same type. "_m" and "_Male" count as male, yet "high_elf_M" does not, and a name without a
  // suffix or with an empty one is not male either. Image names must keep to the accepted forms.
  for (auto [img, male] : {std::pair{"human_m", true},
                           {"human_f", false},
                           {"high_elf_M", false},
                           {"orc_Male", true},
                           {"orc", false},
                           {"orc_", false}}) {
    character.img = img;
    EXPECT_EQ(gloomward::IsMale(character), male) << img;
  }
}

// The skill is pushed before loading so that the empty skills list in the result proves the
// omission and not just an empty source. IsCharId compares with the id of the loaded character,
// here "c-1".
TEST_F(CharWorld, thePublicValuesCopyTheLoadedCharacter) {
  PlayerChar character = hero();
  character.exp = 300;
  character.img = "orc_f";
  character.race = "orc";
  character.relics = {3, 5};
  character.mount = "wolf";
  character.skills.push_back({"fireball", 2});
  load(character);
  const gloomward::CharValues values = gloomward::CharService::GetPlayerCharValues();
  EXPECT_EQ(values.id, "c-1");
  EXPECT_EQ(values.nm, "Aria");
  EXPECT_EQ(values.exp, 300);
  EXPECT_EQ(values.img, "orc_f");
  EXPECT_EQ(values.race, "orc");
  EXPECT_EQ(values.relics, (std::vector<int32_t>{3, 5}));
  EXPECT_EQ(values.mount, "wolf");
  EXPECT_TRUE(values.skills.empty()) << "skills and the defence build are not part of it";
  EXPECT_TRUE(values.defenseBuild.empty());
  EXPECT_TRUE(gloomward::CharService::IsCharId("c-1"));
  EXPECT_FALSE(gloomward::CharService::IsCharId("c-2"));
}

}  // namespace
