/*
 * Shows a skill tree as three columns of five rows, along with the character's skill points.
 * addSkillTree builds the empty frame and links its parts; ShowTree then hands each column its
 * data, and the column clears its rows and fills them with cells for the skills the repository
 * knows. The points text runs apart from this: it is set in start and again on each
 * SKILL_POINTS_UPDATED event until onDestroy.
 */
#include "components/skills/SkillTreeComponent.h"

#include <string>
#include <vector>

#include "components/skills/DragAndDropSkill.h"
#include "components/skills/DragAndDropSkillCell.h"
#include "components/skills/SkillCellComponent.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"
#include "repository/SkillsRepository.h"
#include "rules/Skills.h"
#include "services/CharPossessions.h"
#include "services/CharService.h"
#include "ui/EventManager.h"
#include "ui/GameUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;
using Texts = MultilanguageRepository;

namespace {

constexpr float CELL_SIZE = 104;
constexpr float CELL_STEP = 112;

void addTreeCell(GameObject& row, const Skill& skill, size_t index, size_t count) {
  // Centres the row around 0: three cells get -112, 0 and 112, two get -56 and 56. The casts come
  // before the subtraction, as unsigned values would wrap below zero for the cells on the left.
  const float shift = (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * CELL_STEP;
  auto& cell = addSkillCell(row, skill.id, RectTransform::at({0.5f, 0.5f}, {CELL_SIZE, CELL_SIZE}, {shift, 0}));
  cell.showClose = false;
  cell.showManaCost = false;
  cell.showLocked = true;
  auto& slot = cell.gameObject().addComponent<DragAndDropSkillCell>();
  slot.dropEnable = false;
  if (DragAndDropSkill* picture = cell.drag.get()) picture->dragEnable = IsActive(skill);
  cell.SetSkill(&skill);
}

}  // namespace

void SkillTreeColumnComponent::Clear() {
  for (const auto& row : rows)
    if (GameObject* container = row.get()) GameUtil::RemoveAllChildren(container);
}

void SkillTreeColumnComponent::Show(const SkillTreeColumn& column) {
  Clear();
  if (engine::Label* name = txtName.get()) name->text = column.name;
  // Indexed by row below, so this list and ROWS must change together: with fewer entries than
  // ROWS, the rest would be null pointers that the loop follows.
  const std::vector<std::string>* lists[ROWS] = {&column.row1, &column.row2, &column.row3, &column.row4, &column.row5};
  for (int r = 0; r < ROWS; ++r) {
    GameObject* container = rows[r].get();
    if (!container) continue;
    // Known skills are gathered first because centring needs the final count: three ids with one
    // unknown give two cells at -56 and 56, with no hole.
    std::vector<const Skill*> skills;
    for (const std::string& id : *lists[r])
      if (const Skill* skill = SkillsRepository::GetSkill(id)) skills.push_back(skill);
    for (size_t i = 0; i < skills.size(); ++i) addTreeCell(*container, *skills[i], i, skills.size());
  }
}

void SkillTreeComponent::start() {
  UpdateSkillPoints();
  EventManager::StartListening(EventManager::SKILL_POINTS_UPDATED, this, &SkillTreeComponent::UpdateSkillPoints);
}

void SkillTreeComponent::onDestroy() {
  // Must name the same event, object and method as start, or the manager would keep calling a
  // component that is gone.
  EventManager::StopListening(EventManager::SKILL_POINTS_UPDATED, this, &SkillTreeComponent::UpdateSkillPoints);
}

void SkillTreeComponent::ShowTree(const SkillTree& tree) {
  const SkillTreeColumn* shown[] = {&tree.col1, &tree.col2, &tree.col3};
  for (size_t c = 0; c < columns.size(); ++c)
    if (SkillTreeColumnComponent* column = columns[c].get()) column->Show(*shown[c]);
}

void SkillTreeComponent::UpdateSkillPoints() {
  if (engine::Label* points = txtSkillPoints.get())
    points->text = Texts::GetValue("skill_points", GetSP(CharService::GetPlayerChar()));
}

SkillTreeComponent& addSkillTree(GameObject& parent, const RectTransform& rect, const RectTransform& pointsRect) {
  // A child of `parent`, not of the tree's root, so pointsRect is measured in the same space as
  // `rect`.
  auto& points = Theme::addLabel(parent, "txtSkillPoints", pointsRect, "", 44, Theme::TITLE);
  points.style.bold = true;
  GameObject& root = parent.addChild("tree");
  root.rect() = rect;
  auto& tree = root.addComponent<SkillTreeComponent>();
  tree.txtSkillPoints = &points;
  for (size_t c = 0; c < tree.columns.size(); ++c) {
    const float left = static_cast<float>(c) / 3;
    GameObject& box = root.addChild("col" + std::to_string(c + 1));
    // Each column takes a third of the width, less 6 on either side, so neighbours stand 12 apart.
    box.rect() = RectTransform{{left, 0}, {left + 1.0f / 3, 1}, {6, 0}, {-6, 0}};
    box.addComponent<engine::Image>(engine::Color{26, 20, 26, 255}, 20).raycastTarget = false;
    auto& column = box.addComponent<SkillTreeColumnComponent>();
    auto& name = Theme::addLabel(box, "name", RectTransform::band(8, 60, 8), "", 34, Theme::SECTION_TITLE);
    name.style.bold = true;
    name.style.shrinkToFit = true;
    column.txtName = &name;
    GameObject& rows = box.addChild("rows");
    rows.rect() = RectTransform{{0, 0}, {1, 1}, {0, 72}, {0, -8}};
    for (int r = 0; r < SkillTreeColumnComponent::ROWS; ++r) {
      const float top = static_cast<float>(r) / SkillTreeColumnComponent::ROWS;
      GameObject& row = rows.addChild("row" + std::to_string(r + 1));
      // Rows share the height as fractions: the second of five spans 0.2 to 0.4.
      row.rect() = RectTransform{{0, top}, {1, top + 1.0f / SkillTreeColumnComponent::ROWS}, {}, {}};
      column.rows[r] = &row;
    }
    tree.columns[c] = &column;
  }
  return tree;
}

}  // namespace gloomward
