/*
 * Builds the two fighters of a fight from characters and monsters. A monster, powered up by
 * PowerUpMonster, becomes a fighter in CreateMonsterVO; an arena opponent is first turned into a
 * monster record by CreatePvpEnemy and then fits the same path, while the player has
 * CreatePlayerVO. Life is computed from the attributes, so changes to them must come before it.
 * Skills are resolved through the caller's FindSkill and copied into the result.
 */
#include "rules/battle/Fighters.h"

#include <array>
#include <stdexcept>

#include "rules/Hands.h"

namespace gloomward {
namespace {

struct Difficulty {
  std::string_view name;
  int32_t multiplier;
};

constexpr std::array<Difficulty, 5> DIFFICULTIES = {
    {{"Easy", 1}, {"Medium", 2}, {"Hard", 4}, {"Titan", 7}, {"Hell", 10}}};

const Difficulty& difficultyOf(int32_t difficulty) {
  if (difficulty < 1 || difficulty > 5)
    throw std::out_of_range("difficulty " + std::to_string(difficulty) + " is outside 1..5");
  return DIFFICULTIES[difficulty - 1];
}

// Truncates towards zero: 13 times 0.5 gives 6, so chained calls can lose a little at each step.
int32_t scaled(int32_t value, float factor) { return static_cast<int32_t>(static_cast<float>(value) * factor); }

bool isPassive(const Skill& skill) { return skill.tp == "p"; }

}  // namespace

int32_t DifficultyMultiplier(int32_t difficulty) { return difficultyOf(difficulty).multiplier; }

std::string_view DifficultyName(int32_t difficulty) { return difficultyOf(difficulty).name; }

MonsterBattle PowerUpMonster(MonsterBattle monster, int32_t difficulty) {
  // Looked up before the early return, so that a difficulty of 0 throws instead of passing as
  // unchanged.
  const int32_t m = DifficultyMultiplier(difficulty);
  if (difficulty < 2) return monster;
  Attr& attr = monster.attr;
  attr.hp *= m;
  attr.atk *= m;
  attr.def *= m;
  attr.agi *= m;
  attr.magic *= m;
  monster.power *= m;
  monster.exp *= m;
  return monster;
}

EquippedWeapons GetEquippedWeapons(const Inventory& inventory, const ItemCatalogue& catalogue) {
  return {.staff = HasStaff(inventory, catalogue),
          .bow = HasBow(inventory, catalogue),
          .doubleDaggers = HasDoubleDagger(inventory, catalogue),
          .twoHanded = HasTwoHanddedWeapon(inventory, catalogue),
          .shield = HasShield(inventory, catalogue)};
}

// Each code works on the truncated result of the one before: def 7 with a shield under
// "shield-up", then "def-up", goes 7, 8, 9. A code applied twice counts twice.
void ApplySeasonBonus(Attr& attr, std::string_view code, const EquippedWeapons& weapons) {
  if (code == "staff-up" && weapons.staff) attr.magic = scaled(attr.magic, 1.2f);
  if (code == "bow-up" && weapons.bow) attr.atk = scaled(attr.atk, 1.15f);
  if (code == "ddagger-up" && weapons.doubleDaggers) attr.atk = scaled(attr.atk, 1.15f);
  if (code == "two-handded" && weapons.twoHanded) attr.atk = scaled(attr.atk, 1.15f);
  if (code == "shield-up" && weapons.shield) attr.def = scaled(attr.def, 1.15f);
  if (code == "agi-up") attr.agi = scaled(attr.agi, 1.15f);
  if (code == "def-up") attr.def = scaled(attr.def, 1.15f);
  if (code == "magic-up") attr.magic = scaled(attr.magic, 1.15f);
  if (code == "fire-up") attr.fireDmg += 20;
  if (code == "poison-up") attr.poisonDmg += 20;
}

FighterVO CreatePlayerVO(const PlayerFighterInput& input, const FindSkill& find) {
  FighterVO fighter;
  fighter.attr = input.attr;
  fighter.attr.critical += 5;
  if (input.arena) {
    // The 5 added above is halved too: critical 8 becomes 13, then 6.
    fighter.attr.critical = scaled(fighter.attr.critical, 0.5f);
    fighter.attr.dodge = scaled(fighter.attr.dodge, 0.5f);
    fighter.attr.magic = scaled(fighter.attr.magic, 0.6f);
    for (const auto& code : input.seasonBonuses) ApplySeasonBonus(fighter.attr, code, input.weapons);
  }
  fighter.hp = fighter.hpMax = fighter.attr.GetLife();
  fighter.id = "player";
  fighter.type = "player";
  for (const auto& id : input.build) {
    const Skill* skill = find(id);
    // An id that find does not know keeps its place as nullopt, so the later skills stay in their
    // positions.
    fighter.skillBuild.push_back(skill ? std::optional<Skill>(*skill) : std::nullopt);
  }
  fighter.passive = input.passive;
  return fighter;
}

MonsterBattle CreatePvpEnemy(const CharValues& opponent, const PvpEnemyInput& input, const FindSkill& find) {
  MonsterBattle enemy;
  enemy.name = opponent.nm;
  enemy.img = opponent.img;
  Attr& attr = enemy.attr;
  attr = input.attr;
  const float d = input.leagueFactor;
  attr.hp = scaled(attr.hp, d);
  attr.atk = scaled(attr.atk, d);
  attr.def = scaled(attr.def, d);
  attr.agi = scaled(attr.agi, d);
  // Two truncations in a row: magic 7 at a factor of 0.5 gives 3, then 1, where one multiplication
  // by 0.3 would give 2.
  attr.magic = scaled(scaled(attr.magic, d), 0.6f);
  attr.critical = scaled(attr.critical, 0.5f);
  attr.dodge = scaled(attr.dodge, 0.5f);
  for (const auto& code : input.seasonBonuses) ApplySeasonBonus(attr, code, input.weapons);
  enemy.skills = opponent.defenseBuild;
  for (const SkillAcquired& owned : opponent.skills) {
    const Skill* skill = find(owned.id);
    if (skill && isPassive(*skill)) enemy.pvpPassiveSkills.push_back(*skill);
  }
  // Makes CreateMonsterVO take the passives gathered above rather than look for them in skills.
  enemy.player = true;
  return enemy;
}

std::vector<Skill> MonsterSkills(const MonsterBattle& monster, const FindSkill& find) {
  std::vector<Skill> skills;
  for (const auto& id : monster.skills) {
    if (const Skill* skill = find(id)) skills.push_back(*skill);
  }
  return skills;
}

FighterVO CreateMonsterVO(const MonsterBattle& monster, const FindSkill& find) {
  FighterVO fighter;
  fighter.attr = monster.attr;
  fighter.attr.critical += 5;
  fighter.hp = fighter.hpMax = fighter.attr.GetLife();
  // An arena opponent also gets a "monster" id, so it cannot be confused with "player", the id
  // that marks a lost fight in BattleView::ShowEnd.
  fighter.id = "monster" + std::to_string(monster.id);
  fighter.name = monster.name;
  fighter.type = monster.player ? "player" : "monster";
  if (monster.player) fighter.passive = monster.pvpPassiveSkills;
  for (const Skill& skill : MonsterSkills(monster, find)) {
    // For an arena opponent a passive skill in the defence build is dropped here, as its passives
    // were already set from pvpPassiveSkills.
    if (!isPassive(skill)) {
      fighter.skillBuild.emplace_back(skill);
    } else if (!monster.player) {
      fighter.passive.push_back(skill);
    }
  }
  fighter.imunity = monster.imunity;
  fighter.week = monster.week;
  return fighter;
}

}  // namespace gloomward
