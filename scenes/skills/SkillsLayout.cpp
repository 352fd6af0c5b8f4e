/*
 * Builds the skills screen: a header, one tab for each entry of SkillsScene::TREES, the skill
 * tree, the build panel and a description panel. The SkillsScene component is created before these
 * parts, which are stored in its fields and send their taps to its methods.
 */
#include <string>

#include "components/skills/PanelBuildSkills.h"
#include "components/skills/SkillDescription.h"
#include "components/skills/SkillTreeComponent.h"
#include "engine/core/Picture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "scenes/skills/SkillsScene.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;
using Texts = MultilanguageRepository;

namespace {

// Canvas units from the top. The tabs end at 126 + 150 = 276, the points area runs from 290 to
// 350, and the tree from 360 to 20 above the build, at 1380.
constexpr float TABS_TOP = 126;
constexpr float TABS_HEIGHT = 150;
constexpr float POINTS_TOP = 290;
constexpr float TREE_TOP = 360;
constexpr float BUILD_TOP = 1400;
constexpr float BUILD_BOTTOM = 1890;

// Read with the index of SkillsScene::TREES, so it must keep that order and hold a picture for
// each tree.
constexpr std::string_view TAB_PICTURES[] = {
    engine::picture("Images/skills/tab-adv"), engine::picture("Images/skills/tab-war"),
    engine::picture("Images/skills/tab-mag"), engine::picture("Images/skills/tab-ass")};

void addTabs(GameObject& canvas, SkillsScene& screen) {
  GameObject& row = canvas.addChild("tabs");
  row.rect() = RectTransform{{0, 0}, {1, 0}, {24, TABS_TOP}, {-24, TABS_TOP + TABS_HEIGHT}};
  SkillsScene* s = &screen;
  for (size_t i = 0; i < SkillsScene::TREES.size(); ++i) {
    const std::string code = SkillsScene::TREES[i];
    // The cast avoids integer division, which would give 0 for each tab. With four trees, index 1
    // spans 0.25 to 0.5.
    const float left = static_cast<float>(i) / SkillsScene::TREES.size();
    auto& tab = Theme::addButton(
        row, "tab-" + code, RectTransform{{left, 0}, {left + 1.0f / SkillsScene::TREES.size(), 1}, {6, 0}, {-6, 0}},
        Texts::GetValue("skills_tab_" + code));
    // The code is captured by value, so each tab keeps its own after the loop has moved on.
    tab.addListener([s, code] { s->TabClick(code); });
    if (engine::Label* caption = Theme::buttonCaption(tab.gameObject())) {
      // Moves the caption to a strip 44 high near the lower edge, which leaves the upper part to
      // the picture.
      caption->gameObject().rect() = RectTransform{{0, 1}, {1, 1}, {4, -50}, {-4, -6}};
      caption->style.size = 32;
      caption->style.bold = true;
      caption->style.shrinkToFit = true;
    }
    Theme::addPicture(tab.gameObject(), "Image", RectTransform::at({0.5f, 0}, {72, 72}, {0, 50}), TAB_PICTURES[i]);
    screen.tabs[i] = &tab;
  }
}

void addBuild(GameObject& canvas, SkillsScene& screen) {
  auto& panel = addPanelBuildSkills(canvas, RectTransform{{0, 0}, {1, 0}, {30, BUILD_TOP}, {-30, BUILD_BOTTOM}});
  screen.build = &panel;
  SkillsScene* s = &screen;
  // A child of the build panel, so its 88 by 88 square is placed relative to that panel and moves
  // with it.
  Theme::addButton(panel.gameObject(), "btnDefensiveHelp", RectTransform{{0, 0}, {0, 0}, {290, 0}, {378, 88}}, "?")
      .addListener([s] { s->DefensiveHelpClick(); });
}

}  // namespace

void buildSkillsScene(engine::Scene& scene) {
  GameObject& canvas = engine::createCanvas(scene);
  GameObject& background = canvas.addChild("background");
  background.rect() = RectTransform::view();
  background.addComponent<engine::Image>(Theme::SCREEN);

  auto& screen = scene.createRoot("Script").addComponent<SkillsScene>();
  SkillsScene* s = &screen;
  Theme::addScreenHeader(canvas, Texts::GetValue("title_skills"), [s] { s->Close(); });
  addTabs(canvas, screen);
  screen.tree = &addSkillTree(canvas, RectTransform{{0, 0}, {1, 0}, {24, TREE_TOP}, {-24, BUILD_TOP - 20}},
                              RectTransform{{0, 0}, {1, 0}, {30, POINTS_TOP}, {-30, TREE_TOP - 10}});
  addBuild(canvas, screen);
  // Over the tree, leaving the build in reach: a skill read about can be dragged or removed.
  auto& description = addSkillDescription(canvas, RectTransform{{0, 0}, {1, 0}, {0, TABS_TOP}, {0, BUILD_TOP - 20}});
  // Set here only; the pre-battle screen leaves this at its default.
  description.offerUnlock = true;
  screen.description = &description;
}

}  // namespace gloomward
