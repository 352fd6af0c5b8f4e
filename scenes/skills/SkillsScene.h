#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace gloomward {

class PanelBuildSkills;
class SkillDescription;
class SkillTreeComponent;

// The skills screen, opened on top of the map or of the pre-battle screen: one skill tree at a
// time under four tabs, the skill points, the description panel with its unlock button, and the
// build panel the player drags owned skills into. Closing it saves the builds, only when they
// differ from what they were when it opened; build 5 selected gives way to build 1.
class SkillsScene : public engine::Component {
 public:
  static constexpr const char* SCENE = "Skills";
  static constexpr std::array<const char*, 4> TREES = {"adv", "war", "mag", "ass"};
  static constexpr float TAB_IMAGE_SCALE = 1.35f;

  std::array<engine::Ref<engine::Button>, TREES.size()> tabs;  // in the order of TREES
  engine::Ref<SkillTreeComponent> tree;
  engine::Ref<PanelBuildSkills> build;
  engine::Ref<SkillDescription> description;

  void start() override;
  void onDestroy() override;

  // Shows the tree of the code and lights its tab; throws std::invalid_argument
  // "Skill Tab not found name=" + code for a code other than the four trees'.
  void TabClick(const std::string& code);
  void DefensiveHelpClick();
  void Close();

 private:
  void SkillClicked();

  std::string snapshot_;  // the builds' JSON when the screen opened
};

// Builds the scene "Skills".
void buildSkillsScene(engine::Scene& scene);

}  // namespace gloomward
