/*
 * Turns the reports of a fight into localised lines and per-cell state that can be read back at
 * any moment. Texts go through Add, which puts the fighter's name in front and drops the oldest
 * lines, and Text() joins what is left. Cell state is found by skill id through CellOf, and
 * Cell::Free() weighs cooldown, uses and block together when asked. Started cooldowns advance in
 * Pass(), so it has to be called with each frame's time or the cells stay taken.
 */
#include "scenes/battle/BattleScreenView.h"

#include "engine/core/Log.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {

using Texts = MultilanguageRepository;

namespace {

// The localisation key of each kind of visible number.
const char* wordsKey(const ActionType& type) {
  if (type == ActionType::CRITICAL) return "battle_critical";
  if (type == ActionType::DODGE) return "battle_dodge";
  if (type == ActionType::IMUNE) return "battle_imune";
  if (type == ActionType::MAGIC) return "battle_magic";
  if (type == ActionType::MANA_SHIELD) return "battle_shield";
  if (type == ActionType::HEAL) return "battle_heal";
  if (type == ActionType::POISON) return "battle_poison";
  if (type == ActionType::BURN || type == ActionType::FIRE) return "battle_fire";
  if (type == ActionType::ICE) return "battle_ice";
  if (type == ActionType::LIGHTNING) return "battle_lightning";
  if (type == ActionType::BLEEDING) return "battle_bleeding";
  return "battle_hit";
}

}  // namespace

std::string ActionWords(const BattleAction& action) { return Texts::GetValue(wordsKey(*action.type), action.value); }

bool BattleScreenView::Cell::Free() const {
  // An empty optional counts as no obstacle: a skill not used yet has neither cooldown nor
  // usesLeft and is free, while usesLeft 0 keeps the cell taken even after its cooldown has
  // concluded.
  return skill && !blocked && (!cooldown || cooldown->IsConcluded()) && (!usesLeft || *usesLeft > 0);
}

BattleScreenView::BattleScreenView(std::string enemyName, const std::vector<std::optional<Skill>>& build, size_t lines)
    : enemyName_(std::move(enemyName)), keep_(lines) {
  // Cells beyond a short build stay empty, and positions past the sixth are ignored.
  for (size_t i = 0; i < cells.size() && i < build.size(); ++i) cells[i].skill = build[i];
}

BattleScreenView::Cell* BattleScreenView::CellOf(const Skill& skill) {
  for (Cell& cell : cells)
    if (cell.skill && cell.skill->id == skill.id) return &cell;
  return nullptr;
}

void BattleScreenView::Add(bool isMonster, const std::string& what) {
  const std::string who = isMonster ? enemyName_ : Texts::GetValue("battle_you");
  // With keep_ at 3, the fourth line pushes out the first.
  lines_.push_back(Texts::GetValue("battle_line", who, what));
  while (lines_.size() > keep_) lines_.pop_front();
}

void BattleScreenView::ExecuteDamage(const BattleAction& action, bool isMonster) {
  Add(isMonster, ActionWords(action));
}

void BattleScreenView::ShowEnemySkill(const Skill& skill) {
  Add(true, Texts::GetValue("battle_uses_skill", localised(skill.nm)));
}

void BattleScreenView::ActivateSkillCooldown(const Skill& skill) {
  // emplace replaces a running cooldown, so using the skill again restarts the time. The line
  // below is added even when no cell holds the skill.
  if (Cell* cell = CellOf(skill)) cell->cooldown.emplace(skill);
  Add(false, Texts::GetValue("battle_uses_skill", localised(skill.nm)));
}

void BattleScreenView::UpdateUsesSkill(const Skill& skill, int usesLeft) {
  if (Cell* cell = CellOf(skill)) cell->usesLeft = usesLeft;
}

void BattleScreenView::DisableSkill(const Skill& skill) {
  if (Cell* cell = CellOf(skill)) cell->blocked = true;
}

void BattleScreenView::AddStatus(bool isMonster, const std::string&, const StatusType& type) {
  if (type.id.empty()) return;  // the four kinds without a picture or name
  Add(isMonster, Texts::GetValue("battle_status_on", Texts::GetValue("status_" + type.id)));
}

void BattleScreenView::RemoveStatus(bool isMonster, const std::string&) {
  Add(isMonster, Texts::GetValue("battle_status_off"));
}

void BattleScreenView::Log(const std::string& line, bool error) {
  if (error)
    engine::Log::error(line);
  else
    engine::Log::info(line);
}

// A concluded cooldown is left in place, since Free() asks IsConcluded() and does not need it
// emptied.
void BattleScreenView::Pass(float seconds) {
  for (Cell& cell : cells)
    if (cell.cooldown) cell.cooldown->UpdateTimePassed(seconds);
}

std::string BattleScreenView::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    if (!text.empty()) text += "\n";
    text += line;
  }
  return text;
}

}  // namespace gloomward
