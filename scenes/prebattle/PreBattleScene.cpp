/*
 * Runs the pre-battle screen: start loads the monster named in GameSession and lets the selector
 * pick the recommended difficulty, whose callback rebuilds the monster and its texts through
 * SelectDifficulty. BattleClick asks for one energy, and its callback leads to OpenBattle, which
 * hands over the fight and replaces this scene with "Battle". An empty monster_ means that loading
 * failed, so code that needs it tests it first or runs only after it is set.
 */
#include "scenes/prebattle/PreBattleScene.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "components/skills/PanelBuildSkills.h"
#include "components/skills/SkillCellComponent.h"
#include "components/skills/SkillDescription.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Picture.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "model/FightOpening.h"
#include "repository/SkillsRepository.h"
#include "rules/Builds.h"
#include "scenes/prebattle/DifficultySelector.h"
#include "services/BattleService.h"
#include "services/CharService.h"
#include "services/SkillService.h"
#include "ui/DialogUtil.h"
#include "ui/EventManager.h"
#include "ui/GameSession.h"
#include "ui/GameUtil.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {

using Texts = MultilanguageRepository;

namespace {

// Compares without regard to case; different lengths are unequal. The parameters are unsigned char
// because std::tolower is undefined for most negative values, which a plain char can hold.
bool sameName(const std::string& a, const std::string& b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Accepts a number only if it reaches to the end of the text: "12" gives 12, while "12a" stops
// after 2 of 3 characters and gives nothing. std::stoi throws invalid_argument or out_of_range,
// both logic_errors, so one catch covers text without a number and numbers too large.
std::optional<int32_t> monsterIdOf(const std::string& text) {
  try {
    size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used == text.size()) return value;
  } catch (const std::logic_error&) {
  }
  return std::nullopt;
}

bool isMagic(const MonsterBattle& monster) { return std::ranges::find(monster.types, "magic") != monster.types.end(); }

}  // namespace

void PreBattleScene::start() {
  LockUtil::LockMap();
  difficult_ = 1;
  const auto id = monsterIdOf(GameSession::getString(GameSession::MONSTER_ID));
  try {
    // A bad id takes the same path as a runtime_error from PowerUpMonster: monster_ stays empty,
    // and BattleClick and SelectDifficulty then do nothing.
    if (!id)
      throw std::runtime_error("Monsters not found. monsterID=" + GameSession::getString(GameSession::MONSTER_ID));
    monster_ = BattleService::PowerUpMonster(*id, difficult_);
  } catch (const std::runtime_error& error) {
    engine::Log::error(error.what());
    DialogUtil::ShowConnectionDialog();
    return;
  }
  // Done before the panel loads the build, so that a selected defence build is replaced by build 1
  // first.
  if (SkillService::GetSelectedBuildNumber() == DEFENCE_BUILD) SkillService::UpdateBuildSelected(1);
  FillMonsterSkills();
  ShowMonster();
  if (PanelBuildSkills* panel = build.get()) panel->LoadBuild();
  EventManager::StartListening(EventManager::SKILL_CLICK, this, &PreBattleScene::SkillClicked);
  // After the screen's own set-up, which starts at difficulty 1.
  if (DifficultySelector* selector = difficulty.get()) {
    const int32_t recommended = BattleService::GetRecomendedDifficulty(*id);
    // Set before Select, which reports through it; that report rebuilds the monster at the
    // recommended difficulty. A recommendation outside 1 to 5 is ignored by the selector, and
    // difficulty 1 stays.
    selector->onSelect = [this](int32_t d) { SelectDifficulty(d); };
    selector->MarkRecommended(recommended);
    selector->Select(recommended);
  }
}

void PreBattleScene::update() {
  // A screen opened on top (skills, inventory) may have changed the build and released the map.
  const bool onTop = sameName(GameUtil::GetTopSceneName(), SCENE);
  // Acts only on the change from covered to on top. wasOnTop_ starts true, so the first update
  // does not repeat what start has done.
  if (onTop && !wasOnTop_ && monster_) {
    LockUtil::LockMap();
    if (PanelBuildSkills* panel = build.get()) panel->LoadBuild();
  }
  wasOnTop_ = onTop;
}

void PreBattleScene::onDestroy() {
  EventManager::StopListening(EventManager::SKILL_CLICK, this, &PreBattleScene::SkillClicked);
}

void PreBattleScene::SelectDifficulty(int32_t d) {
  if (!monster_) return;
  // Built anew from the id, so changes of difficulty do not add up. difficult_ follows only after
  // the call has returned, which keeps the pair consistent if it throws.
  monster_ = BattleService::PowerUpMonster(monster_->id, d);
  difficult_ = d;
  ShowMonster();
}

void PreBattleScene::ShowMonster() {
  const MonsterBattle& m = *monster_;
  GameUtil::SetText(txtName.get(), m.name);
  GameUtil::SetText(txtPower.get(), Texts::GetValue("prebattle_power", m.power));
  GameUtil::SetText(txtDifficulty.get(), Texts::GetValue("prebattle_difficulty",
                                                         Texts::GetValue("difficulty_" + std::to_string(difficult_))));
  GameUtil::SetText(txtHp.get(), Attr::GetLife(m.attr.hp));
  GameUtil::SetText(txtAtk.get(), m.attr.atk);
  GameUtil::SetText(txtDef.get(), m.attr.def);
  GameUtil::SetText(txtAgi.get(), m.attr.agi);
  GameUtil::SetText(txtExp.get(), m.exp);
  if (engine::Image* icon = attackIcon.get())
    icon->picture = isMagic(m) ? engine::picture("Images/ui/staff") : engine::picture("Images/ui/sword");
  if (engine::Image* picture = monsterPicture.get()) {
    const std::string path = "monster-imgs/" + m.img;
    // An image that the resources cannot find is replaced by the general monster picture.
    picture->picture =
        engine::Engine::current().resources().picture(path) ? path : engine::picture("Images/ui/monster");
  }
}

void PreBattleScene::FillMonsterSkills() {
  const auto skills = GetSkillsFilterEmpty(monster_->skills, SkillsRepository::GetSkills());
  for (size_t i = 0; i < monsterSkills.size(); ++i) {
    // With three skills, cells 4 and 5 are set to nullptr; skills past the fifth are not shown.
    if (SkillCellComponent* cell = monsterSkills[i].get()) cell->SetSkill(i < skills.size() ? skills[i] : nullptr);
  }
}

void PreBattleScene::SkillClicked() {
  // This scene stays loaded under the skills screen, so clicks made there must not open its panel.
  if (!sameName(GameUtil::GetTopSceneName(), SCENE)) return;
  const Skill* skill = GameSession::getObjectAs<Skill>(GameSession::SKILL_CLICKED);
  SkillDescription* panel = description.get();
  if (skill && panel) panel->Show(*skill);
}

void PreBattleScene::BattleClick() {
  // A second tap while the energy is on its way sends nothing more.
  if (LockUtil::locked || !monster_) return;
  const FightOpening fight{GameSession::getString(GameSession::MONSTER_HASH), monster_->id, difficult_};
  // With no energy left only the dialog shows, and the player stays here.
  if (CharService::GetPlayerChar().ene > 0) LockUtil::LockWithPanel();
  // The answer may come after this screen is gone, so the callback holds a Ref and tests it
  // instead of using a bare this.
  CharService::ConsumeOneEnergy(fight, [self = engine::Ref<PreBattleScene>(this)](uint64_t seed) {
    if (PreBattleScene* scene = self.get()) scene->OpenBattle(seed);
  });
}

void PreBattleScene::OpenBattle(uint64_t seed) {
  // The fight is handed over before "Battle" is loaded, and this scene, which owns monster_, is
  // unloaded last.
  if (SetEnemy) SetEnemy(*monster_, difficult_, seed);
  LockUtil::Unlock();
  auto& scenes = engine::Engine::current().scenes();
  scenes.load("Battle", engine::LoadMode::Additive);
  scenes.unload(SCENE);
}

void PreBattleScene::RunClick() {
  if (LockUtil::locked) return;
  GameUtil::GoHome();
}

void PreBattleScene::SkillsClick() {
  if (LockUtil::locked) return;
  engine::Engine::current().scenes().load("Skills", engine::LoadMode::Additive);
}

void PreBattleScene::InventoryClick() {
  if (LockUtil::locked) return;
  engine::Engine::current().scenes().load("Inventory", engine::LoadMode::Additive);
}

}  // namespace gloomward
