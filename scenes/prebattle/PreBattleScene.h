#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "model/Monster.h"

namespace engine {
class Image;
class Label;
class Scene;
}  // namespace engine

namespace gloomward {

class DifficultySelector;
class PanelBuildSkills;
class SkillCellComponent;
class SkillDescription;

// The pre-battle screen, opened on top of the map for the GameSession "monster-id": the monster
// at the chosen difficulty with its skills, the player's build, and the Battle button that spends
// one energy and opens "Battle" in its place.
class PreBattleScene : public engine::Component {
 public:
  static constexpr const char* SCENE = "Pre-Battle";
  // Hands the chosen fight to the battle screen (BattleScene::SetEnemy); screens do not include
  // each other, so the game's registration installs it.
  static inline std::function<void(const MonsterBattle& monster, int32_t difficulty, uint64_t seed)> SetEnemy;

  engine::Ref<engine::Label> txtName;
  engine::Ref<engine::Label> txtPower;
  engine::Ref<engine::Label> txtDifficulty;
  engine::Ref<engine::Label> txtHp;
  engine::Ref<engine::Label> txtAtk;
  engine::Ref<engine::Label> txtDef;
  engine::Ref<engine::Label> txtAgi;
  engine::Ref<engine::Label> txtExp;
  engine::Ref<engine::Image> monsterPicture;
  engine::Ref<engine::Image> attackIcon;  // a sword, or a staff for a magic monster
  std::array<engine::Ref<SkillCellComponent>, 5> monsterSkills;
  engine::Ref<PanelBuildSkills> build;
  engine::Ref<SkillDescription> description;
  engine::Ref<DifficultySelector> difficulty;

  void start() override;
  void update() override;
  void onDestroy() override;

  // Shows the monster powered up for difficulty d (1 to 5) and keeps both for the fight.
  void SelectDifficulty(int32_t d);
  void BattleClick();
  void RunClick();
  void SkillsClick();
  void InventoryClick();

 private:
  void ShowMonster();
  void FillMonsterSkills();
  void SkillClicked();
  void OpenBattle(uint64_t seed);

  std::optional<MonsterBattle> monster_;  // at difficult_
  int32_t difficult_ = 1;
  bool wasOnTop_ = true;
};

// Builds the scene "Pre-Battle".
void buildPreBattleScene(engine::Scene& scene);

}  // namespace gloomward
