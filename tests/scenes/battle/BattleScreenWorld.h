#pragma once

#include <string>
#include <vector>

#include "WholeGame.h"
#include "engine/core/Scene.h"
#include "engine/ui/Input.h"
#include "repository/SkillsRepository.h"
#include "scenes/battle/BattleScene.h"
#include "ui/GameSession.h"

// The whole game with a fight of the test's own fighters on the battle screen: the player with
// a strike (2 s cooldown) and a heal usable once, against a "monster7"; both sturdy and weak
// unless the test says otherwise, so that nobody dies before the test is done.
struct BattleScreenWorld : WholeGame {
  gloomward::FighterVO player = fighter("player", "player");
  gloomward::FighterVO enemy = fighter("monster7", "monster");

  BattleScreenWorld() {
    player.skillBuild = {skill("war-heavy-strike", 2, 0, "damage(p1, p2, 1.0, 'physical')"), std::nullopt,
                         skill("adv-first-aid", 0, 1, "heal(p1, 10)")};
    gloomward::GameSession::save("battle-type", "monster");
  }
  ~BattleScreenWorld() {
    gloomward::BattleScene::MakeFighters = nullptr;
    gloomward::BattleScene::ClearInfo();
  }

  static gloomward::FighterVO fighter(const std::string& id, const std::string& type) {
    gloomward::FighterVO f;
    f.id = id;
    f.name = id == "player" ? "Aria" : "Rat";
    f.type = type;
    f.attr.hp = 10000;
    f.attr.atk = 1;
    f.attr.agi = 40;
    f.hp = f.hpMax = 100000;
    return f;
  }
  static std::optional<gloomward::Skill> skill(const std::string& id, int cooldown, int uses,
                                               const std::string& effect) {
    gloomward::Skill s;
    s.id = id;
    s.tree = id.substr(0, 3);
    s.tp = "a";
    s.cooldown = cooldown;
    s.uses = uses;
    s.effect = effect;
    return s;
  }

  // Opens "Battle" on top of the home screen and runs its first frame (1/60 s).
  gloomward::BattleScene& open(uint64_t seed = 11) {
    std::vector<gloomward::Skill> catalogue;
    for (const auto* f : {&player, &enemy})
      for (const auto& s : f->skillBuild)
        if (s) catalogue.push_back(*s);
    gloomward::SkillsRepository::StoreSkills(catalogue);
    engine.scenes().load("Home", engine::LoadMode::Single);
    frames();
    gloomward::MonsterBattle monster;
    monster.id = 7;
    monster.name = "Rat";
    monster.img = "rat";
    gloomward::BattleScene::SetEnemy(monster, 1, seed);
    gloomward::BattleScene::MakeFighters = [this](const gloomward::BattleInfo&) {
      return gloomward::BattleScene::Fighters{player, enemy};
    };
    engine.scenes().load("Battle", engine::LoadMode::Additive);
    frames(2);  // loaded at the end of one, started in the next
    if (!screen().battle()) throw std::runtime_error("the fight did not start");
    return screen();
  }
  gloomward::BattleScene& screen() {
    return *engine.scenes().topScene()->findRoot("Script")->getComponent<gloomward::BattleScene>();
  }
  engine::GameObject& on(const std::string& path) {
    engine::GameObject* object = engine.scenes().topScene()->find("Canvas/" + path);
    if (!object) throw std::runtime_error("nothing at Canvas/" + path);
    return *object;
  }
  std::string text(const std::string& path) { return on(path).getComponent<engine::Label>()->text; }
  bool shown(const std::string& path) { return on(path).activeInHierarchy(); }
  void tap(const std::string& path) {
    const engine::Vec2 centre = on(path).worldRect().center();
    engine.input().pointerDown(centre);
    engine.input().pointerUp(centre);
    frames();
  }
  void run(float seconds, float frame) {
    for (float t = 0; t < seconds - 1e-4f; t += frame) engine.frame(frame);
  }
};
