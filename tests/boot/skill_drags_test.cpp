// Dragging skills on the skills screen's pieces: from a tree into the selected build, between
// two of its positions, and the drags the build refuses. The build the character keeps and the
// cells that show it must agree after each drag.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "WholeGame.h"
#include "components/skills/DragAndDropSkill.h"
#include "components/skills/PanelBuildSkills.h"
#include "components/skills/SkillCellComponent.h"
#include "components/skills/SkillTreeComponent.h"
#include "engine/core/Scene.h"
#include "engine/ui/Input.h"
#include "engine/ui/Widgets.h"
#include "repository/SkillsRepository.h"
#include "rules/Builds.h"
#include "ui/LockUtil.h"

using namespace gloomward;

namespace {

using Build = std::vector<std::string>;
// Marks an empty build position. A build has six entries, and shown() reports a cell without a
// skill by the same mark, so builds and cells can be compared directly.
const std::string _ = " ";

// One drag and its result: the build before, where the drag starts and ends, and the build
// expected after. A refused drag is written as two equal builds.
struct DragCase {
  const char* name;
  Build before;
  std::string from;  // a skill id of the tree, or "#n" for build position n (0 to 5)
  size_t to;         // a build position
  bool locked;
  Build after;
};

Skill skill(const std::string& id, const std::string& kind) {
  Skill s;
  s.id = id;
  s.tree = "adv";
  s.tp = kind;
  s.enable = true;
  s.cost = 1;
  return s;
}

// Owned: the active a1, a2, a3 and the passive p1; u1 is active and not owned.
const DragCase CASES[] = {
    {"treeIntoAnEmptyPosition", {_, _, _, _, _, _}, "a1", 1, false, {_, "a1", _, _, _, _}},
    {"treeReplacesAnOccupiedPosition", {"a1", _, _, _, _, _}, "a2", 0, false, {"a2", _, _, _, _, _}},
    {"passiveIsNotDragged", {_, _, _, _, _, _}, "p1", 0, false, {_, _, _, _, _, _}},
    {"skillNotOwnedIsNotDragged", {_, _, _, _, _, _}, "u1", 0, false, {_, _, _, _, _, _}},
    {"buildSkillRefusedFromTheTree", {"a1", _, _, _, _, _}, "a1", 2, false, {"a1", _, _, _, _, _}},
    {"buildSkillRefusedOntoAnOccupiedPosition", {"a1", "a2", _, _, _, _}, "a1", 1, false, {"a1", "a2", _, _, _, _}},
    {"movesInsideTheBuild", {"a1", _, _, _, _, _}, "#0", 3, false, {_, _, _, "a1", _, _}},
    {"swapsInsideTheBuild", {"a1", "a2", _, _, _, _}, "#0", 1, false, {"a2", "a1", _, _, _, _}},
    {"droppedOnItsOwnPosition", {"a1", _, _, _, _, _}, "#0", 0, false, {"a1", _, _, _, _, _}},
    {"noDragWhileLocked", {_, _, _, _, _, _}, "a1", 0, true, {_, _, _, _, _, _}},
};

// Puts only a skill tree and a build panel on an otherwise empty canvas, with a hero made for the
// case. The data must be stored before the scene loads and the cells are filled.
struct SkillDragWorld : WholeGame {
  PanelBuildSkills* panel = nullptr;
  SkillTreeComponent* tree = nullptr;

  explicit SkillDragWorld(const DragCase& c) {
    SkillsRepository::StoreSkills(
        {skill("a1", "a"), skill("a2", "e"), skill("a3", "a"), skill("p1", "p"), skill("u1", "a")});
    PlayerChar& hero = *CharRepository::GetPlayerChar();
    // u1 is left out on purpose: it is known to the repository but not owned by the hero.
    hero.skills = {{"a1", 1}, {"a2", 1}, {"a3", 1}, {"p1", 1}};
    // Only the first of the five builds gets the skills of the case; the other four start empty.
    hero.builds = Builds{1, c.before, Build(6, _), Build(6, _), Build(6, _), Build(6, _)};
    // Runs when the scene is loaded, not here, so tree and panel stay null until the load below.
    engine.scenes().registerScene("SkillDrags", [this](engine::Scene& scene) {
      engine::GameObject& canvas = engine::createCanvas(scene);
      tree = &addSkillTree(canvas, engine::RectTransform{{0, 0}, {1, 0}, {0, 100}, {0, 1100}},
                           engine::RectTransform{{0, 0}, {1, 0}, {0, 0}, {0, 90}});
      panel = &addPanelBuildSkills(canvas, engine::RectTransform{{0, 0}, {1, 0}, {0, 1200}, {0, 1700}});
    });
    engine.scenes().load("SkillDrags", engine::LoadMode::Single);
    frames(2);
    SkillTreeColumn column;
    column.row1 = {"a1", "p1", "u1"};
    column.row2 = {"a2", "a3"};
    tree->columns[0]->Show(column);
    panel->LoadBuild();
    frames();
  }

  // Finds the picture to grab. "#3" means build cell 3, while "a2" leads to
  // col1/rows/row2/a2/skill. Only a2 is looked up in row2, so the rows filled in the constructor
  // and this path have to change together.
  engine::GameObject& picture(const std::string& from) {
    if (from.starts_with("#")) return panel->cells[std::stoul(from.substr(1))]->picture->gameObject();
    return *tree->gameObject().find("col1/rows/" + std::string(from == "a2" ? "row2/" : "row1/") + from + "/skill");
  }

  void drag(const std::string& from, size_t to) {
    // Both points are taken before the pointer goes down, so nothing the drag moves can shift its
    // target.
    engine::Vec2 a = picture(from).worldRect().center();
    engine::Vec2 b = panel->cells[to]->gameObject().worldRect().center();
    engine::Input& input = engine.input();
    input.pointerDown(a);
    // Away first, so a drop back on its own cell is a drag too.
    input.pointerMove(a + engine::Vec2{0, -60});
    // Eight equal steps, the first an eighth of the way and the last at the target itself, so the
    // pointer passes over what lies between as a finger would.
    for (int i = 1; i <= 8; ++i) input.pointerMove(a + (b - a) * (static_cast<float>(i) / 8));
    input.pointerUp(b);
    frames();
  }

  // Reads the ids back from the cells rather than from the hero's data, which gives the test a
  // second, independent view of the build.
  Build shown() const {
    Build ids;
    for (const auto& cell : panel->cells) ids.push_back(cell->GetSkill() ? cell->GetSkill()->id : _);
    return ids;
  }
};

class SkillDrags : public ::testing::TestWithParam<DragCase> {};

}  // namespace

TEST_P(SkillDrags, changeTheSelectedBuildAsTheCellsShowIt) {
  const DragCase& c = GetParam();
  SkillDragWorld world(c);
  // Locked only after the world is set up, so that the lock meets nothing but the drag.
  if (c.locked) LockUtil::Lock();
  world.drag(c.from, c.to);
  // The lock is static and would carry over into later tests, so it is released before the checks,
  // whether or not this case took it.
  LockUtil::Unlock();
  // The stored build and the cells are compared separately: a drag that changed only one of them
  // would fail here.
  EXPECT_EQ(GetSelected(CharRepository::GetPlayerChar()->builds), c.after);
  EXPECT_EQ(world.shown(), c.after);
  EXPECT_FALSE(DragAndDropSkill::icon) << "the floating copy outlives the drag";
}

// Case names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, SkillDrags, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });
