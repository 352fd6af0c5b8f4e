#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Attr.h"
#include "model/Inventory.h"
#include "model/Monster.h"
#include "model/PlayerChar.h"
#include "model/Skill.h"
#include "rules/ItemCatalogue.h"
#include "rules/lua/FighterVO.h"

namespace gloomward {

// Difficulty 1..5: "Easy", "Medium", "Hard", "Titan", "Hell", multiplying attributes, power and
// experience by 1, 2, 4, 7 and 10. Outside 1..5 throws std::out_of_range.
int32_t DifficultyMultiplier(int32_t difficulty);
std::string_view DifficultyName(int32_t difficulty);

// The monster powered up for the difficulty: below 2 unchanged; else power, exp, and hp, atk,
// def, agi and magic of its attributes times the multiplier. Every other attribute (critical,
// dodge, resistances, elements) stays as it was: a harder monster is not a weaker one in them.
MonsterBattle PowerUpMonster(MonsterBattle monster, int32_t difficulty);

// The weapons a season bonus asks about, of the inventory in question.
struct EquippedWeapons {
  bool staff = false;
  bool bow = false;
  bool doubleDaggers = false;
  bool twoHanded = false;
  bool shield = false;
};

// What the hands of `inventory` hold.
EquippedWeapons GetEquippedWeapons(const Inventory& inventory, const ItemCatalogue& catalogue);

// One season bonus code on an attribute set; an unknown code changes nothing.
void ApplySeasonBonus(Attr& attr, std::string_view code, const EquippedWeapons& weapons);

// Looks a skill up in the catalogue; null when it has none.
using FindSkill = std::function<const Skill*(const std::string& id)>;

// The player's fighter from the character's complete attribute set (which already holds its
// passive skills: the fight applies passives of monsters only), the selected build's ids (" " an
// empty position) and the passive skills it owns. In the arena: critical, dodge and magic
// scaled down, then the season bonuses.
struct PlayerFighterInput {
  Attr attr;
  std::vector<std::string> build;
  std::vector<Skill> passive;
  bool arena = false;
  std::vector<std::string> seasonBonuses;
  EquippedWeapons weapons;
};
FighterVO CreatePlayerVO(const PlayerFighterInput& input, const FindSkill& find);

// The enemy's fighter from a (powered-up) monster: its attributes with critical + 5, life
// hp × 10, id "monster" + id, its active skills to fire and its passive ones to apply.
FighterVO CreateMonsterVO(const MonsterBattle& monster, const FindSkill& find);

// An arena opponent as the enemy record of a fight, from its public values and its complete
// attribute set: hp, atk, def and agi times the local player's league factor, magic times the
// factor then 0.6, critical and dodge halved (not scaled), then the season bonuses on the
// opponent's own weapons. It fights with its defence build and its passive skills.
struct PvpEnemyInput {
  Attr attr;
  float leagueFactor = 1;
  std::vector<std::string> seasonBonuses;
  EquippedWeapons weapons;
};
MonsterBattle CreatePvpEnemy(const CharValues& opponent, const PvpEnemyInput& input, const FindSkill& find);

// The catalogue skills of a monster's list, in order, absent ones dropped.
std::vector<Skill> MonsterSkills(const MonsterBattle& monster, const FindSkill& find);

}  // namespace gloomward
