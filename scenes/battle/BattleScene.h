#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "model/Monster.h"
#include "rules/battle/BattleInfo.h"
#include "rules/battle/BattleView.h"
#include "rules/battle/FightRecord.h"
#include "rules/lua/FighterVO.h"

namespace engine {
class Animator;
class FillBar;
class GameObject;
class Image;
class Label;
class Scene;
class Templates;
}  // namespace engine

namespace gloomward {

class Battle;
class FightClock;
class FighterStatusPanel;
class HitEffect;
class PanelBuildSkillBattle;
class SkillUsedComponent;
class TextDamageEffect;

// The fight screen: the monster's picture, name, life and statuses, the player's life, mana and
// statuses, the fight clock, the six skill cells, floating numbers, the fighters' attack and hurt
// motions and the enemy's skill banner. It drives the rules' Battle with the frames' time and
// hands it the player's taps. Whoever chooses a fight (the pre-battle screen, the arena) calls
// SetEnemy and then opens the scene "Battle", which fights what the slot holds.
//
// Scripts tap the skills at Canvas/panelBuild/slots/slot-build-1 to -6 (positions 1 to 6 of
// the build); the end line without an end hook is Canvas/end/result, its button
// Canvas/end/btnHome.
class BattleScene : public engine::Component, public BattleView {
 public:
  using Fighters = std::pair<FighterVO, FighterVO>;  // the player, the enemy

  // Builds the fight from `monster` (already powered up), the difficulty, the seed of its
  // randomness and the session's "battle-type", "monster-hash" and "battle-id", and keeps it in
  // the slot. An unknown battle type keeps the fight that was there.
  static void SetEnemy(const MonsterBattle& monster, int difficulty, uint64_t seed);
  // What follows a fight's end (the outcome's request and panels): handed the fight, its record
  // and the dead fighter's id once, after the fight stopped. Without one, the scene's own end
  // line shows.
  static inline std::function<void(const BattleInfo& info, const FightRecord& record, const std::string& deadId)> OnEnd;
  // Who fights the fight of the slot; unset (as SetEnemy leaves it), the local player and the
  // slot's monster.
  static inline std::function<Fighters(const BattleInfo& info)> MakeFighters;
  // The fight the slot holds; nothing before the first SetEnemy.
  static const std::optional<BattleInfo>& Info();
  // Empties the slot.
  static void ClearInfo();

  struct Bar {
    engine::Ref<engine::FillBar> bar;
    engine::Ref<engine::Label> numbers;
  };
  engine::Ref<engine::Image> monsterImage;
  engine::Ref<engine::Label> monsterName;
  Bar monsterHpBar;
  Bar hpBar;
  Bar manaBar;
  engine::Ref<engine::Image> charImage;
  engine::Ref<HitEffect> monsterHitEffect;
  engine::Ref<TextDamageEffect> monsterTextEffect;
  engine::Ref<TextDamageEffect> playerTextEffect;
  engine::Ref<engine::Animator> charAnimator;
  engine::Ref<engine::Animator> monsterAnimator;
  engine::Ref<PanelBuildSkillBattle> panelBuild;
  engine::Ref<FighterStatusPanel> playerStatus;
  engine::Ref<FighterStatusPanel> monsterStatus;
  engine::Ref<SkillUsedComponent> skillUsedAnimation;
  engine::Ref<engine::Label> timer;
  engine::Ref<engine::GameObject> endPanel;
  engine::Ref<engine::Label> result;

  BattleScene();
  ~BattleScene() override;

  // Builds both fighters and starts the fight; without a fight in the slot, the connection
  // dialog.
  void start() override;
  // Feeds the frame's time to the fight.
  void update() override;
  void onDestroy() override;
  // "skill-click": the session's "skill-selected" goes to the fight.
  void SkillClick();
  void HomeClick();

  // What the fight did, to replay it.
  const FightRecord& record() const { return record_; }
  Battle* battle() { return battle_.get(); }

  // What the fight shows.
  void ShowEnd(const std::string& deadId) override;
  void UpdatePlayerManaUI(double mana) override;
  void UpdatePlayerHpUI(int hp, int hpMax) override;
  void UpdateMonsterHpUI(int hp, int hpMax) override;
  void ExecuteDamage(const BattleAction& action, bool isMonster) override;
  void PlayCharAttack() override;
  void PlayMonsterAttack() override;
  void PlayCharBlood() override;
  void PlayMonsterBlood() override;
  void ShowEnemySkill(const Skill& skill) override;
  void ActivateSkillCooldown(const Skill& skill) override;
  void UpdateUsesSkill(const Skill& skill, int usesLeft) override;
  void DisableSkill(const Skill& skill) override;
  void AddStatus(bool isMonster, const std::string& key, const StatusType& type) override;
  void RemoveStatus(bool isMonster, const std::string& key) override;
  void Log(const std::string& line, bool error) override;

 private:
  // A script error: the fight is over for the player, and a dialog leads home.
  void Fail(const std::string& what);
  void ShowClock();
  // Once the fight stopped on a death: the end hook, or the end line.
  void EndOnce();

  std::unique_ptr<Battle> battle_;
  std::unique_ptr<FightClock> clock_;
  FightRecord record_;
  std::optional<std::string> dead_;
  bool failed_ = false;
  bool ended_ = false;

  static inline std::optional<BattleInfo> info_;
};

// Builds the scene "Battle".
void buildBattleScene(engine::Scene& scene);
// The status icon, the floating text and the hit burst of the fight.
void registerBattleTemplates(engine::Templates& templates);
// The script command "battle MONSTER_ID DIFFICULTY": a map fight against that catalogue monster,
// opened on top as the pre-battle screen opens it (no energy spent), to drive the screen in tests.
void addBattleScriptCommand();

}  // namespace gloomward
