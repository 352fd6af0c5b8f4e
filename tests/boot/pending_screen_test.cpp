// The screens and panels of the menu that a later version builds say so in the player's
// language, instead of opening empty.

#include <gtest/gtest.h>
#include <string>

#include "WholeGame.h"
#include "engine/ui/Label.h"
#include "ui/MultilanguageRepository.h"
#include "ui/PanelUtil.h"

using gloomward::MultilanguageRepository;

namespace {

class PendingScreens : public ::testing::TestWithParam<const char*> {};

// A missing or inactive object yields a visible substitute text, so the comparison fails with a
// readable message instead of a crash. An object that is found must carry a Label, because that
// pointer is not checked.
std::string note(engine::GameObject* object) {
  return object && object->activeInHierarchy() ? object->getComponent<engine::Label>()->text : "(no note shown)";
}

}  // namespace

TEST_P(PendingScreens, sayTheyAreStillToComeInTheChosenLanguage) {
  WholeGame world;
  // The language is chosen before the expected text is read and before any scene loads, so both
  // sides of each comparison use the same one.
  MultilanguageRepository::SetLanguage(GetParam());
  const std::string expected = MultilanguageRepository::GetValue("pending_screen");
  world.engine.scenes().load("Home", engine::LoadMode::Single);
  world.frames(3);
  for (const char* screen : {"GlobalArena", "Adventure", "GemShop"}) {
    world.engine.scenes().load(screen, engine::LoadMode::Additive);
    world.frames(2);
    EXPECT_EQ(note(world.engine.scenes().topScene()->find("Canvas/txtPending")), expected) << screen;
    // Home stays loaded underneath; taking the screen off again keeps topScene() on the one under
    // test in the next round.
    world.engine.scenes().unloadTop();
    world.frames();
  }
  for (const char* panel : {"friends", "ranking", "relics", "mounts-and-skins"}) {
    engine::GameObject* shown = gloomward::PanelUtil::ShowPanelByName(panel);
    ASSERT_NE(shown, nullptr) << panel;
    world.frames();
    EXPECT_EQ(note(shown->find("panel/txtPending")), expected) << panel;
    shown->destroy();
    world.frames();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, PendingScreens, ::testing::Values("en", "pt"));
