/*
 * Registers a script command that stages a fight between two made-up fighters in the battle scene.
 * The command writes the session values, sets the enemy and points BattleScene::MakeFighters at
 * mockFighters, and only then loads the scene, so all of it is in place when the scene starts.
 * mockFighters builds both sides and fills the skill catalogue from their builds, so a skill added
 * to either build reaches the catalogue without a second list to keep.
 */
#include "scenes/battle/BattleTestMode.h"

#include <random>
#include <string>

#include "engine/app/ScriptPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "repository/SkillsRepository.h"
#include "scenes/battle/BattleScene.h"
#include "ui/GameSession.h"

namespace gloomward {
namespace {

Skill mockSkill(const std::string& id, const std::string& tree, const std::string& name, int en, int cooldown, int uses,
                const std::string& effect) {
  Skill skill;
  skill.id = id;
  skill.tree = tree;
  skill.tp = "a";
  skill.nm.en = skill.nm.pt = name;
  skill.en = en;
  skill.cooldown = cooldown;
  skill.uses = uses;
  skill.effect = effect;
  return skill;
}

FighterVO mockFighter(const std::string& id, const std::string& name, const std::string& type, int hp) {
  FighterVO fighter;
  fighter.id = id;
  fighter.name = name;
  fighter.type = type;
  fighter.hp = fighter.hpMax = hp;
  // Integer division: 900 hit points give attr.hp 90, and 1500 give 150. The other attributes are
  // the same for both sides.
  fighter.attr.hp = hp / 10;
  fighter.attr.atk = 18;
  fighter.attr.def = 4;
  fighter.attr.agi = 12;
  fighter.attr.critical = 20;
  fighter.attr.dodge = 15;
  return fighter;
}

// The scripts look skills up in the catalogue, which then holds the made-up skills alone.
void storeCatalogue(const BattleScene::Fighters& fighters) {
  std::vector<Skill> list;
  // Empty positions of a build are skipped, so the two builds below store seven skills: five of
  // the player and two of the enemy.
  for (const FighterVO* fighter : {&fighters.first, &fighters.second})
    for (const auto& skill : fighter->skillBuild)
      if (skill) list.push_back(*skill);
  SkillsRepository::StoreSkills(std::move(list));
}

BattleScene::Fighters mockFighters(const BattleInfo& info) {
  FighterVO player = mockFighter("player", "Tester", "player", 900);
  // Six positions for the six cells of the panel. The std::nullopt leaves the fifth cell empty,
  // and First Aid is the one skill with a use count above 0.
  player.skillBuild = {
      mockSkill("war-heavy-strike", "war", "Heavy Strike", 3, 2, 0, "damage(p1, p2, 1.6, 'physical')"),
      mockSkill("mag-ignite", "mag", "Ignite", 4, 6, 0, "damage(p1, p2, 0.6, 'fire')\naddStatus(p2, 'burn', 6, 30)"),
      mockSkill("adv-poison-arrow", "adv", "Poison Arrow", 4, 6, 0,
                "damage(p1, p2, 1.0, 'poison')\naddStatus(p2, 'poison', 6, 20)"),
      mockSkill("adv-first-aid", "adv", "First Aid", 3, 8, 2, "heal(p1, 15)"),
      std::nullopt,
      mockSkill("war-war-cry", "war", "War Cry", 5, 12, 0, "addStatus(p1, 'war-cry', 10, 20)"),
  };
  FighterVO enemy = mockFighter("monster" + std::to_string(info.monster.id), info.monster.name, "monster", 1500);
  enemy.skillBuild = {
      mockSkill("frost-breath", "oth", "Frost Breath", 0, 0, 0,
                "damage(p1, p2, 1.2, 'ice')\naddStatus(p2, 'freeze', 2, 0)"),
      mockSkill("poison-bite", "oth", "Poison Bite", 0, 0, 0,
                "damage(p1, p2, 0.9, 'poison')\naddStatus(p2, 'poison', 6, 20)"),
  };
  BattleScene::Fighters fighters{std::move(player), std::move(enemy)};
  // The catalogue is filled from the finished pair, because player and enemy have been moved from
  // by now.
  storeCatalogue(fighters);
  return fighters;
}

}  // namespace

void addBattleTestCommand() {
  engine::ScriptPlayer::addCommand("battle-test", [](std::string_view) -> std::string {
    MonsterBattle dummy;
    dummy.id = 999;
    dummy.name = "Training Golem";
    dummy.img = "golem";
    GameSession::save("battle-type", "monster");
    GameSession::save("monster-hash", "test-mode");
    BattleScene::SetEnemy(dummy, 1, std::random_device{}());
    BattleScene::MakeFighters = mockFighters;
    engine::Engine::current().scenes().load("Battle", engine::LoadMode::Additive);
    return {};
  });
}

}  // namespace gloomward
