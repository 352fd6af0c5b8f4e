/*
 * Loads the skill trees once and serves them for the rest of the run. The optional `trees` steers
 * both sides: when set, LoadSkillTrees skips the request; when not, GetTrees shows a dialog and
 * throws. GetTreeByClass reads through GetTrees and so fails the same way before loading.
 */
#include "repository/SkillTreeRepository.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "net/Repository.h"
#include "rules/Skills.h"
#include "ui/DialogUtil.h"

namespace gloomward {
namespace {

// The text forms of the log line; a row shows its skill ids.
std::string ToString(const std::vector<std::string>& row) {
  std::string text = "[";
  // The bracket alone has length 1, so a longer text means an id is already there: ids a and b
  // give "[a, b]", an empty row "[]".
  for (const auto& id : row) text += (text.size() > 1 ? ", " : "") + id;
  return text + "]";
}

std::string ToString(const SkillTreeColumn& column) {
  return "name=" + column.name + ", row1=" + ToString(column.row1) + ", row2=" + ToString(column.row2) +
         ", row3=" + ToString(column.row3) + ", row4=" + ToString(column.row4) + ", row5=" + ToString(column.row5);
}

std::string ToString(const SkillTree& tree) {
  return "col1=" + ToString(tree.col1) + ", col2=" + ToString(tree.col2) + ", col3=" + ToString(tree.col3);
}

std::string ToString(const Trees& set) {
  return "Trees adventure=" + ToString(set.adventure) + ", warrior=" + ToString(set.warrior) +
         ", mage=" + ToString(set.mage) + ", assassin=" + ToString(set.assassin);
}

}  // namespace

void SkillTreeRepository::LoadSkillTrees(std::function<void()> done) {
  if (trees) {
    // Runs before this method returns, unlike after a request, so callers must be ready for both.
    if (done) done();
    return;
  }
  Repository<Trees>().Get("/skill/tree", [done = std::move(done)](Trees answer) {
    trees = std::move(answer);
    // Reads `trees`, since `answer` has been moved from.
    engine::Log::info("Skill trees obtained. trees=" + ToString(*trees));
    if (done) done();
  });
}

const Trees& SkillTreeRepository::GetTrees() {
  if (!trees) {
    DialogUtil::ShowConnectionDialog();
    throw std::runtime_error("Skill trees not loaded.");
  }
  return *trees;
}

const SkillTree& SkillTreeRepository::GetTreeByClass(const std::string& code) {
  const SkillTree* tree = TreeOfCode(GetTrees(), code);
  if (!tree) throw std::invalid_argument("Skill Tree not found name=" + code);
  return *tree;
}

}  // namespace gloomward
