#include "battle/BattleFactory.h"

#include "repository/SkillsRepository.h"
#include "rules/battle/Fighters.h"
#include "services/CharPossessions.h"
#include "services/CharService.h"

namespace gloomward {
namespace {

const Skill* catalogueSkill(const std::string& id) { return SkillsRepository::GetSkill(id); }

const std::vector<std::string>& selectedBuild(const Builds& builds) {
  switch (builds.selected) {
    case 2:
      return builds.b2;
    case 3:
      return builds.b3;
    case 4:
      return builds.b4;
    case 5:
      return builds.b5;
    default:
      return builds.b1;
  }
}

}  // namespace

FighterVO BattleFactory::CreatePlayerVO(const BattleInfo& info) {
  const PlayerChar& character = CharService::GetPlayerChar();
  PlayerFighterInput input;
  input.attr = CharService::GetPlayerCharAttr();
  input.build = selectedBuild(character.builds);
  input.passive = GetPassiveSkills(character);
  input.arena = info.enemyType == FighterType::PLAYER_ENEMY;
  return gloomward::CreatePlayerVO(input, catalogueSkill);
}

FighterVO BattleFactory::CreateMonsterVO(const BattleInfo& info) {
  return gloomward::CreateMonsterVO(info.monster, catalogueSkill);
}

}  // namespace gloomward
