/*
 * Works out which skills a character owns, how many points it has left and whether a further skill
 * can be unlocked. Nothing is stored here: the owned list, the catalogue and the trees come in
 * with the call. CheckUnlock joins the single rules into one decision and turns the first that
 * fails into a message.
 */
#include "rules/Skills.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>

namespace gloomward {
namespace {

constexpr int32_t ROWS = 5;

// Gives pointers into the column, so rows can be walked by index without copying; they are valid
// only while the column lives.
std::array<const std::vector<std::string>*, ROWS> rowsOf(const SkillTreeColumn& column) {
  return {&column.row1, &column.row2, &column.row3, &column.row4, &column.row5};
}

// The row (1 to 5) that lists the id; 0 when none does.
int32_t depthIn(const SkillTreeColumn& column, std::string_view id) {
  const auto rows = rowsOf(column);
  for (int32_t row = 0; row < ROWS; ++row) {
    if (std::ranges::find(*rows[row], id) != rows[row]->end()) return row + 1;
  }
  return 0;
}

// The deepest row that is not empty and whose skills are all owned; 0 when there is none.
int32_t unlockedDepth(const SkillTreeColumn& column, const std::vector<SkillAcquired>& owned) {
  const auto rows = rowsOf(column);
  // Searched from the bottom up, so a complete row 3 counts as depth 3 even when row 2 has gaps.
  for (int32_t row = ROWS; row >= 1; --row) {
    const auto& ids = *rows[row - 1];
    const bool complete =
        !ids.empty() && std::ranges::all_of(ids, [&](const std::string& id) { return IsSkillUnlocked(id, owned); });
    if (complete) return row;
  }
  return 0;
}

}  // namespace

bool IsPassive(const Skill& skill) { return skill.tp == "p"; }

bool IsActive(const Skill& skill) { return skill.tp == "a" || skill.tp == "e"; }

// The pointer leads into the catalogue vector and is lost when that vector changes or goes away.
const Skill* CatalogueSkill(const std::vector<Skill>& catalogue, std::string_view id) {
  const auto found = std::ranges::find(catalogue, id, &Skill::id);
  return found == catalogue.end() ? nullptr : &*found;
}

bool IsSkillUnlocked(std::string_view id, const std::vector<SkillAcquired>& owned) {
  return std::ranges::find(owned, id, &SkillAcquired::id) != owned.end();
}

int32_t AvailableSkillPoints(int32_t level, const std::vector<SkillAcquired>& owned,
                             const std::vector<Skill>& catalogue) {
  std::set<std::string_view> counted;
  int64_t spent = 0;
  for (const auto& acquired : owned) {
    // A repeated id fails to insert and is skipped, so its cost is not charged twice.
    if (!counted.insert(acquired.id).second) continue;
    if (const Skill* skill = CatalogueSkill(catalogue, acquired.id)) spent += skill->cost;
  }
  // Summed in 64 bits and clamped, so extreme costs cannot wrap round. Level 5 with owned skills
  // costing 2 and 3 leaves 5 + 3 - 5 = 3.
  return static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{level} + SKILL_POINTS_OVER_LEVEL - spent, INT32_MIN, INT32_MAX));
}

const SkillTree* TreeOfCode(const Trees& trees, std::string_view code) {
  if (code == "adv") return &trees.adventure;
  if (code == "war") return &trees.warrior;
  if (code == "mag") return &trees.mage;
  if (code == "ass") return &trees.assassin;
  return nullptr;
}

bool IsSkillAbleToUnlock(const Skill& skill, const Trees& trees, const std::vector<SkillAcquired>& owned) {
  const SkillTree* tree = TreeOfCode(trees, skill.tree);
  if (!tree) return false;
  for (const SkillTreeColumn* column : {&tree->col1, &tree->col2, &tree->col3}) {
    const int32_t depth = depthIn(*column, skill.id);
    // Row 1 is open from the start, as 0 + 1 >= 1; row 3 needs a depth of at least 2. The first
    // column that lists the skill decides, and later ones are not looked at.
    if (depth > 0) return unlockedDepth(*column, owned) + 1 >= depth;
  }
  return false;
}

void CheckUnlock(const Skill& skill, int32_t level, const std::vector<SkillAcquired>& owned,
                 const std::vector<Skill>& catalogue, const Trees& trees) {
  const std::string named = "The skill \"" + skill.id + "\"";
  if (IsSkillUnlocked(skill.id, owned)) throw std::invalid_argument(named + " is unlocked already.");
  // Has to come before the row check, which also fails for a skill without a tree and would then
  // give advice about rows that cannot help.
  if (!TreeOfCode(trees, skill.tree) || !skill.enable) {
    throw std::invalid_argument(named +
                                " is not offered to players; only the enabled skills of the four trees are unlocked.");
  }
  if (!IsSkillAbleToUnlock(skill, trees, owned)) {
    throw std::invalid_argument(named +
                                " is not open yet: unlock every skill of the row above it in its column first.");
  }
  const int32_t points = AvailableSkillPoints(level, owned, catalogue);
  if (points < skill.cost) {
    throw std::invalid_argument(named + " costs " + std::to_string(skill.cost) + " skill points; the character has " +
                                std::to_string(std::max(points, 0)) + ".");
  }
}

}  // namespace gloomward
