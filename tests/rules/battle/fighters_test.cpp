/*
 * Checks how the two sides of a fight are built: a monster scaled by difficulty, the player, and
 * another player's character turned into an enemy. CreatePvpEnemy answers a MonsterBattle, which
 * then goes through CreateMonsterVO just as a real monster does. Many expectations pin integer
 * truncation and the order of halving, scaling and adding, so a reordered step shows up as a
 * difference of a few points. The last test covers which arguments MakeBattleInfo keeps for each
 * battle type.
 */
#include "rules/battle/Fighters.h"

#include <gtest/gtest.h>

#include "rules/battle/BattleInfo.h"

namespace gloomward {
namespace {

// Attr takes hp, atk, def, agi, critical, dodge and magic in that order. The skills mix an active
// one, a blank position, an id that find() does not know and a passive one, so a single monster
// exercises the filtering of a build.
MonsterBattle ghoul() {
  MonsterBattle monster;
  monster.id = 14;
  monster.name = "Hungry Ghoul";
  monster.attr = Attr(13, 6, 2, 6, 12, 13, 3);
  monster.attr.poisonRes = 100;
  monster.attr.fireAtk = 4;
  monster.power = 50;
  monster.exp = 74;
  monster.skills = {"claw", " ", "missing", "hide"};
  monster.imunity = {"poison"};
  monster.week = {"fire"};
  return monster;
}

Skill skillOfKind(const std::string& id, const std::string& kind) {
  Skill skill;
  skill.id = id;
  skill.tp = kind;
  return skill;
}

// The skills are static so that the returned pointers stay valid after the call. A blank position
// and "missing" both answer null.
const Skill* find(const std::string& id) {
  static const Skill claw = skillOfKind("claw", "a");
  static const Skill hide = skillOfKind("hide", "p");
  if (id == "claw") return &claw;
  if (id == "hide") return &hide;
  return nullptr;
}

TEST(PowerUp, easyKeepsEverythingHarderScalesTheFiveAndKeepsTheRest) {
  EXPECT_EQ(PowerUpMonster(ghoul(), 1).attr, ghoul().attr);
  const int multipliers[] = {1, 2, 4, 7, 10};
  for (int difficulty = 2; difficulty <= 5; ++difficulty) {
    // Difficulty counts from 1, the array from 0: difficulty 4 takes 7, so hp 13 becomes 91 and
    // exp 74 becomes 518. Critical 12 and dodge 13 are passed below without the factor.
    const int m = multipliers[difficulty - 1];
    const MonsterBattle powered = PowerUpMonster(ghoul(), difficulty);
    Attr expected(13 * m, 6 * m, 2 * m, 6 * m, 12, 13, 3 * m);
    expected.poisonRes = 100;  // the ghoul's resistance and element hold at any difficulty
    expected.fireAtk = 4;
    EXPECT_EQ(powered.attr, expected) << difficulty;
    EXPECT_EQ(powered.power, 50 * m);
    EXPECT_EQ(powered.exp, 74 * m);
  }
  EXPECT_EQ(DifficultyName(4), "Titan");
  EXPECT_THROW(DifficultyMultiplier(6), std::out_of_range);
}

TEST(Fighters, aMonsterFightsWithItsActiveSkillsAndCarriesItsPassiveOnes) {
  const FighterVO enemy = CreateMonsterVO(ghoul(), find);
  EXPECT_EQ(enemy.id, "monster14");
  EXPECT_EQ(enemy.type, "monster");
  // Hit points are ten times the hp attribute, 13 giving 130, and critical gains 5 on the way into
  // the fight, 12 giving 17.
  EXPECT_EQ(enemy.hp, 130);
  EXPECT_EQ(enemy.hpMax, 130);
  EXPECT_EQ(enemy.attr.critical, 17);
  EXPECT_FLOAT_EQ(enemy.mana, 5);
  // Of the four entries only "claw" is left to cast: the blank and the unknown id are dropped, and
  // "hide" moves to the passive list.
  ASSERT_EQ(enemy.skillBuild.size(), 1u);
  EXPECT_EQ(enemy.skillBuild[0]->id, "claw");
  ASSERT_EQ(enemy.passive.size(), 1u);
  EXPECT_EQ(enemy.imunity, std::vector<std::string>{"poison"});
  EXPECT_EQ(enemy.week, std::vector<std::string>{"fire"});
}

TEST(Fighters, thePlayerKeepsBuildPositionsAndInTheArenaHalvesCriticalAfterThePlusFive) {
  PlayerFighterInput input;
  input.attr = Attr(20, 30, 10, 12, 9, 8, 10);
  input.build = {"claw", " ", "missing", "claw", " ", " "};
  FighterVO player = CreatePlayerVO(input, find);
  EXPECT_EQ(player.id, "player");
  EXPECT_EQ(player.hp, 200);
  EXPECT_EQ(player.attr.critical, 14);
  // Unlike a monster's build, the player's keeps its gaps: six entries go in and six come out,
  // with the blank and unknown ones empty, so "claw" is still found at position 3.
  ASSERT_EQ(player.skillBuild.size(), 6u);
  EXPECT_TRUE(player.skillBuild[0] && player.skillBuild[3]);
  EXPECT_FALSE(player.skillBuild[1] || player.skillBuild[2]);

  input.arena = true;
  input.seasonBonuses = {"agi-up", "no-such-bonus"};
  player = CreatePlayerVO(input, find);
  // 9 + 5 = 14, halved to 7; halving first would give 4 + 5 = 9. The arena also takes dodge from 8
  // to 4 and magic from 10 to 6, while "agi-up" lifts agi from 12 to 13. The unknown bonus name is
  // passed over without an error.
  EXPECT_EQ(player.attr.critical, 7);
  EXPECT_EQ(player.attr.dodge, 4);
  EXPECT_EQ(player.attr.magic, 6);
  EXPECT_EQ(player.attr.agi, 13);
}

TEST(SeasonBonuses, weaponConditionsAndTheDoubleD) {
  struct Case {
    const char* code;
    EquippedWeapons weapons;
    int atk, def, magic, fireDmg;
  };
  // A weapon bonus counts only while its weapon is equipped, as the two "bow-up" rows show. The
  // two-handed bonus answers to the spelling with the double d; the ordinary spelling changes
  // nothing. "fire-up" needs no weapon.
  const Case cases[] = {
      {"bow-up", {.bow = true}, 115, 100, 100, 0},
      {"bow-up", {}, 100, 100, 100, 0},
      {"two-handded", {.twoHanded = true}, 115, 100, 100, 0},
      {"two-handed", {.twoHanded = true}, 100, 100, 100, 0},
      {"shield-up", {.shield = true}, 100, 115, 100, 0},
      {"staff-up", {.staff = true}, 100, 100, 120, 0},
      {"fire-up", {}, 100, 100, 100, 20},
  };
  for (const Case& c : cases) {
    Attr attr(10, 100, 100, 10, 0, 0, 100);
    ApplySeasonBonus(attr, c.code, c.weapons);
    EXPECT_EQ(attr.atk, c.atk) << c.code;
    EXPECT_EQ(attr.def, c.def) << c.code;
    EXPECT_EQ(attr.magic, c.magic) << c.code;
    EXPECT_EQ(attr.fireDmg, c.fireDmg) << c.code;
  }
}

TEST(PvpEnemy, theLeagueFactorScalesTruncatingAndTheBonusesComeAfter) {
  struct Case {
    float d;
    std::vector<std::string> bonuses;
    EquippedWeapons weapons;
    Attr expected;
  };
  // critical and dodge are halved but not scaled; magic is truncated after d and again after
  // 0.6 (13 x 1.3 = 16.9 gives 9, not the 10 of one product).
  const Case cases[] = {
      {1.0f, {}, {}, Attr(101, 57, 33, 21, 7, 4, 7)},
      {1.3f, {}, {}, Attr(131, 74, 42, 27, 7, 4, 9)},
      {0.5f, {}, {}, Attr(50, 28, 16, 10, 7, 4, 3)},
      {1.0f, {"magic-up", "shield-up"}, {.shield = true}, Attr(101, 57, 37, 21, 7, 4, 8)},
      {1.0f, {"shield-up", "bow-up"}, {}, Attr(101, 57, 33, 21, 7, 4, 7)},
  };
  CharValues opponent;
  // With d = 0.5, hp 101 gives 50, def 33 gives 16, and magic 13 gives 6 and then 3. With a
  // shield, "shield-up" raises the already scaled def from 33 to 37; without the matching weapon
  // the bonus leaves it at 33.
  for (const Case& c : cases) {
    PvpEnemyInput input{.attr = Attr(101, 57, 33, 21, 15, 9, 13),
                        .leagueFactor = c.d,
                        .seasonBonuses = c.bonuses,
                        .weapons = c.weapons};
    input.attr.fireRes = 12;
    Attr expected = c.expected;
    expected.fireRes = 12;  // the rest of the set is carried as it is
    EXPECT_EQ(CreatePvpEnemy(opponent, input, find).attr, expected) << c.d;
  }
}

TEST(PvpEnemy, theRecordFightsWithTheDefenceBuildAndOnlyOwnedPassives) {
  CharValues opponent;
  opponent.id = "c-77";
  opponent.nm = "Mirel";
  opponent.img = "elf_f";
  opponent.exp = 9000;
  opponent.defenseBuild = {"claw", " ", "hide"};
  // Owned skills supply the passives: "claw" is left out as active and "missing" because find()
  // does not know it.
  opponent.skills = {{"claw", 2}, {"hide", 1}, {"missing", 1}};
  PvpEnemyInput input;
  input.attr = Attr(10, 1, 1, 1, 15, 0, 0);
  const MonsterBattle enemy = CreatePvpEnemy(opponent, input, find);
  EXPECT_EQ(enemy.name, "Mirel");
  EXPECT_EQ(enemy.img, "elf_f");
  // The defence build is handed over unfiltered, blank and passive entries included; sorting it is
  // left to CreateMonsterVO.
  EXPECT_EQ(enemy.skills, opponent.defenseBuild);
  ASSERT_EQ(enemy.pvpPassiveSkills.size(), 1u);
  EXPECT_EQ(enemy.pvpPassiveSkills[0].id, "hide");
  EXPECT_TRUE(enemy.player);
  // The opponent's text id and 9000 experience are not carried over. With id 0 the fighter below
  // becomes "monster0", while the player flag makes its type "player".
  EXPECT_EQ(enemy.id, 0);
  EXPECT_EQ(enemy.exp, 0);
  EXPECT_EQ(enemy.power, 0);
  EXPECT_TRUE(enemy.types.empty() && enemy.imunity.empty() && enemy.week.empty());

  const FighterVO fighter = CreateMonsterVO(enemy, find);
  EXPECT_EQ(fighter.id, "monster0");
  EXPECT_EQ(fighter.type, "player");
  // 15 halves to 7, plus 5 is 12; adding first would give 20 / 2 = 10.
  EXPECT_EQ(fighter.attr.critical, 12);  // halved first, then + 5
}

TEST(BattleInfos, theBattleTypeDecidesWhatTheFightKeeps) {
  const MonsterBattle monster = ghoul();
  // A pvp fight ignores the difficulty 4 and the monster hash passed in and keeps the battle id.
  // The other two types do the reverse.
  const auto pvp = MakeBattleInfo("pvp", monster, 4, "hash", "b-9", 77);
  ASSERT_TRUE(pvp);
  EXPECT_EQ(pvp->difficult, 1);
  EXPECT_EQ(pvp->monsterHash, "");
  EXPECT_EQ(pvp->battleID, "b-9");
  EXPECT_EQ(pvp->enemyType, FighterType::PLAYER_ENEMY);
  EXPECT_EQ(pvp->seed, 77u);
  for (const char* type : {"monster", "dungeon"}) {
    const auto info = MakeBattleInfo(type, monster, 4, "hash", "b-9", 78);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->difficult, 4);
    EXPECT_EQ(info->monsterHash, "hash");
    EXPECT_EQ(info->battleID, "");
    EXPECT_EQ(info->enemyType, FighterType::MONSTER);
    EXPECT_EQ(info->seed, 78u);
  }
  EXPECT_FALSE(MakeBattleInfo("", monster, 4, "hash", "", 0));
}

}  // namespace
}  // namespace gloomward
