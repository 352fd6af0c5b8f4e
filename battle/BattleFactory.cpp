/*
 * Builds the fighters of a battle in two steps: it gathers attributes, build, passives and weapons
 * from the services and repositories, then leaves the computation to the rules' free functions. It
 * keeps no state between calls.
 */
#include "battle/BattleFactory.h"

#include "repository/ItemRepository.h"
#include "repository/SkillsRepository.h"
#include "rules/Builds.h"
#include "rules/battle/Fighters.h"
#include "services/AttributeService.h"
#include "services/CharPossessions.h"
#include "services/CharService.h"

namespace gloomward {
namespace {

// Passed to the rules as a function, so they look skills up by id without knowing the repository.
const Skill* catalogueSkill(const std::string& id) { return SkillsRepository::GetSkill(id); }

}  // namespace

FighterVO BattleFactory::CreatePlayerVO(const BattleInfo& info) {
  const PlayerChar& character = CharService::GetPlayerChar();
  PlayerFighterInput input;
  input.attr = CharService::GetPlayerCharAttr();
  input.build = GetSelected(character.builds);
  input.passive = GetPassiveSkills(character);
  input.arena = info.enemyType == FighterType::PLAYER_ENEMY;
  // The qualified name is needed: inside this class a bare CreatePlayerVO finds the static member,
  // which hides the free function.
  return gloomward::CreatePlayerVO(input, catalogueSkill);
}

FighterVO BattleFactory::CreateMonsterVO(const BattleInfo& info) {
  return gloomward::CreateMonsterVO(info.monster, catalogueSkill);
}

MonsterBattle BattleFactory::CreatePvpEnemy(const CharValues& opponent, float leagueFactor,
                                            const std::vector<std::string>& seasonBonuses) {
  const PvpEnemyInput input{.attr = AttributeService::GetOtherCharAttr(opponent),
                            .leagueFactor = leagueFactor,
                            .seasonBonuses = seasonBonuses,
                            .weapons = GetEquippedWeapons(opponent.inventory, ItemRepository::GetCatalogue())};
  return gloomward::CreatePvpEnemy(opponent, input, catalogueSkill);
}

}  // namespace gloomward
