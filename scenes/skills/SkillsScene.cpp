/*
 * Runs the skills screen: loads the builds, switches trees, shows the clicked skill and saves on
 * leaving. start() keeps the builds as JSON text, and Close() makes that text again and compares
 * the two, so an untouched screen goes home without a save. A click on a skill comes in as a bare
 * event, and the skill itself is picked up from GameSession.
 */
#include "scenes/skills/SkillsScene.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "components/skills/PanelBuildSkills.h"
#include "components/skills/SkillDescription.h"
#include "components/skills/SkillTreeComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"
#include "model/Json.h"
#include "repository/CharRepository.h"
#include "repository/SkillTreeRepository.h"
#include "rules/Builds.h"
#include "services/SkillService.h"
#include "ui/EventManager.h"
#include "ui/GameSession.h"
#include "ui/GameUtil.h"
#include "ui/LockUtil.h"
#include "ui/PanelUtil.h"
#include "ui/Theme.h"

namespace gloomward {

namespace {

constexpr engine::Color TAB_GREY{17, 17, 17, 100};
constexpr engine::Color TAB_WHITE{255, 255, 255, 119};
constexpr engine::Color CAPTION_ON_WHITE{0, 0, 0, 255};

std::string jsonOf(const Builds& builds) { return Json(builds).dump(); }

}  // namespace

void SkillsScene::start() {
  LockUtil::LockMap();
  if (SkillDescription* panel = description.get()) panel->Hide();
  try {
    // Taken before the build panel loads, so whatever changes the builds from then on counts as a
    // difference in Close().
    snapshot_ = jsonOf(SkillService::GetBuilds());
    if (PanelBuildSkills* panel = build.get()) panel->LoadBuild();
    TabClick(TREES[0]);
  } catch (const std::runtime_error& error) {
    // The repositories showed the connection dialog, which leads back to the start.
    engine::Log::error(error.what());
    // Leaves before the subscription below, so a screen that failed to load does not react to
    // skill clicks.
    return;
  }
  EventManager::StartListening(EventManager::SKILL_CLICK, this, &SkillsScene::SkillClicked);
}

void SkillsScene::onDestroy() {
  EventManager::StopListening(EventManager::SKILL_CLICK, this, &SkillsScene::SkillClicked);
}

void SkillsScene::TabClick(const std::string& code) {
  const auto found = std::ranges::find(TREES, code);
  // start() catches std::runtime_error only, and this is a std::logic_error, so a wrong code
  // passes through it.
  if (found == TREES.end()) throw std::invalid_argument("Skill Tab not found name=" + code);
  const auto chosen = static_cast<size_t>(std::distance(TREES.begin(), found));
  // tabs has the length and order of TREES, so one index serves both: "mag" gives chosen 2 and
  // lights the third tab.
  for (size_t i = 0; i < tabs.size(); ++i) {
    engine::Button* tab = tabs[i].get();
    if (!tab) continue;
    const bool lit = i == chosen;
    tab->color = lit ? TAB_WHITE : TAB_GREY;
    if (engine::GameObject* image = tab->gameObject().findChild("Image")) {
      const float scale = lit ? TAB_IMAGE_SCALE : 1.0f;
      image->transform().localScale = {scale, scale, 1};
    }
    if (engine::Label* caption = Theme::buttonCaption(tab->gameObject()))
      caption->style.color = lit ? CAPTION_ON_WHITE : Theme::TEXT;
  }
  if (SkillTreeComponent* view = tree.get()) view->ShowTree(SkillTreeRepository::GetTreeByClass(code));
}

void SkillsScene::SkillClicked() {
  // The event also arrives while another scene lies on top; such a click is not meant for this
  // screen.
  if (GameUtil::GetTopSceneName() != SCENE) return;
  SkillDescription* panel = description.get();
  if (!panel) return;
  if (const Skill* skill = GameSession::getObjectAs<Skill>(GameSession::SKILL_CLICKED))
    panel->Show(*skill);
  else
    panel->Hide();
}

void SkillsScene::DefensiveHelpClick() {
  if (LockUtil::locked) return;
  PanelUtil::ShowPanelDefensiveBuild();
}

void SkillsScene::Close() {
  // A second tap while the save is on its way sends nothing more.
  if (LockUtil::locked) return;
  Builds& builds = SkillService::GetBuilds();
  // Has to come before the comparison, so that the switch to build 1 is itself compared and saved.
  if (builds.selected == DEFENCE_BUILD) SkillService::UpdateBuildSelected(1);
  if (jsonOf(builds) == snapshot_) {
    GameUtil::GoHome();
    return;
  }
  // Locked before the request goes out, which is what makes the check at the top stop a second
  // tap.
  LockUtil::LockWithPanel();
  CharRepository::UpdateBuilds(builds, [] { GameUtil::GoHome(); });
}

}  // namespace gloomward
