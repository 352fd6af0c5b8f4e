#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "model/Monster.h"
#include "rules/battle/BattleInfo.h"
#include "rules/battle/FightRecord.h"

namespace engine {
class Button;
class FillBar;
class GameObject;
class Label;
class Scene;
}  // namespace engine

namespace gloomward {

class Battle;
class FightClock;
class BattleScreenView;

// The fight screen: it watches the rules' Battle, both fighters' life and mana, the actions as
// lines of text and the six skills of the build. Whoever chooses a fight (the pre-battle
// screen, the arena) calls SetEnemy and then opens the scene "Battle", which fights what the
// slot holds.
class BattleScene : public engine::Component {
 public:
  static constexpr int SKILL_CELLS = 6;
  static constexpr int LINES_SHOWN = 20;

  // Builds the fight from `monster` (already powered up), the difficulty, the seed of its
  // randomness and the session's "battle-type", "monster-hash" and "battle-id", and keeps it in
  // the slot. An unknown battle type keeps the fight that was there.
  static void SetEnemy(const MonsterBattle& monster, int difficulty, uint64_t seed);
  // What follows a fight's end (the outcome's request and panels): handed the fight, its record
  // and the dead fighter's id once, after the fight stopped. Without one, the scene's own end
  // line shows.
  static inline std::function<void(const BattleInfo& info, const FightRecord& record, const std::string& deadId)> OnEnd;
  // The fight the slot holds; nothing before the first SetEnemy.
  static const std::optional<BattleInfo>& Info();
  // Empties the slot.
  static void ClearInfo();

  struct FighterBars {
    engine::Ref<engine::Label> name;
    engine::Ref<engine::FillBar> life;
    engine::Ref<engine::Label> lifeText;
    engine::Ref<engine::FillBar> mana;
    engine::Ref<engine::Label> manaText;
  };
  FighterBars enemyBars;
  FighterBars playerBars;
  engine::Ref<engine::Label> clock;
  engine::Ref<engine::Label> lines;
  std::array<engine::Ref<engine::Button>, SKILL_CELLS> skillButtons;
  engine::Ref<engine::GameObject> endPanel;
  engine::Ref<engine::Label> result;

  BattleScene();
  ~BattleScene() override;

  // Builds both fighters and starts the fight; without a fight in the slot, the connection
  // dialog.
  void start() override;
  // Feeds the frame's time to the fight and shows where it stands.
  void update() override;
  void SkillClick(int cell);
  void HomeClick();

  // What the fight did, to replay it.
  const FightRecord& record() const { return record_; }
  Battle* battle() { return battle_.get(); }

 private:
  // A script error: the fight is over for the player, and a dialog leads home.
  void Fail(const std::string& what);
  void Refresh();

  std::unique_ptr<BattleScreenView> view_;
  std::unique_ptr<Battle> battle_;
  std::unique_ptr<FightClock> clock_;
  FightRecord record_;
  bool failed_ = false;
  bool ended_ = false;

  static inline std::optional<BattleInfo> info_;
};

// Builds the scene "Battle".
void buildBattleScene(engine::Scene& scene);
// The script command "battle MONSTER_ID DIFFICULTY": a map fight against that catalogue monster,
// opened on top as the pre-battle screen opens it (no energy spent), to drive the screen in tests.
void addBattleScriptCommand();

}  // namespace gloomward
