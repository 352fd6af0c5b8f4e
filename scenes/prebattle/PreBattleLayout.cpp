/*
 * Lays out the pre-battle screen from top to bottom: header, monster, difficulty row, monster
 * skills, the player's build, energy and buttons. The PreBattleScene component is created before
 * these sections, because the add functions store their labels, pictures and cells in its fields
 * and bind button taps to its methods. Texts that depend on the monster start empty, and
 * PreBattleScene writes them once it has loaded one.
 */
#include "components/Energy.h"
#include "components/skills/PanelBuildSkills.h"
#include "components/skills/SkillCellComponent.h"
#include "components/skills/SkillDescription.h"
#include "engine/core/Picture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "scenes/prebattle/DifficultySelector.h"
#include "scenes/prebattle/PreBattleScene.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;
using Texts = MultilanguageRepository;

namespace {

// Top edges in canvas units, measured downwards. The sections from the monster to the build end 20
// above the next top: the monster box runs from 130 to 640 - 20 = 620. Moving one of those tops
// therefore also resizes the section above it.
constexpr float MONSTER_TOP = 130;
constexpr float SKULLS_TOP = 640;
constexpr float MONSTER_SKILLS_TOP = 900;
constexpr float BUILD_TOP = 1170;
constexpr float ENERGY_TOP = 1600;
constexpr float BUTTONS_TOP = 1680;
constexpr engine::Color BOX{26, 20, 26, 255};

void addHeader(GameObject& canvas, PreBattleScene& screen) {
  auto* s = &screen;
  // The header leaves through RunClick, just as the Run button does, so both ways out respect
  // LockUtil::locked.
  Theme::addScreenHeader(canvas, Texts::GetValue("prebattle_title"), [s] { s->RunClick(); });
}

// One statistic: its name (a localisation key) or icon, and its value.
engine::Label& addStat(GameObject& parent, const std::string& name, int row, const std::string& key) {
  GameObject& line = parent.addChild(name);
  // Rows are 46 high and 50 apart, below the name, power and difficulty lines: row 2 spans 304 to
  // 350.
  line.rect() = RectTransform{{0, 0}, {1, 0}, {0, 204.0f + row * 50}, {0, 250.0f + row * 50}};
  // The caption starts 60 units in, which leaves room for an icon such as the 48 wide one of the
  // attack row.
  auto& caption = Theme::addLabel(line, "name", RectTransform{{0, 0}, {0.62f, 1}, {60, 0}, {}},
                                  key.empty() ? "" : Texts::GetValue(key), 36, Theme::TEXT_DIM);
  caption.style.horizontal = engine::Align::Start;
  auto& value = Theme::addLabel(line, "value", RectTransform{{0.62f, 0}, {1, 1}, {}, {}}, "", 38);
  value.style.horizontal = engine::Align::End;
  value.style.bold = true;
  return value;
}

void addMonster(GameObject& canvas, PreBattleScene& screen) {
  GameObject& box = canvas.addChild("monster");
  box.rect() = RectTransform{{0, 0}, {1, 0}, {30, MONSTER_TOP}, {-30, SKULLS_TOP - 20}};
  box.addComponent<engine::Image>(BOX, 20).raycastTarget = false;
  GameObject& frame = box.addChild("pictureFrame");
  frame.rect() = RectTransform{{0, 0}, {0, 0}, {24, 24}, {444, 444}};
  frame.addComponent<engine::Image>(engine::Color{44, 30, 34, 255}, 18).raycastTarget = false;
  // PreBattleScene::ShowMonster sets the picture, again at each change of difficulty.
  screen.monsterPicture = &Theme::addPicture(frame, "picture", RectTransform::fill(20), "");

  GameObject& facts = box.addChild("facts");
  facts.rect() = RectTransform{{0, 0}, {1, 1}, {470, 20}, {-24, -20}};
  auto& name = Theme::addLabel(facts, "name", RectTransform::band(0, 80), "", 54, Theme::TITLE);
  name.style.horizontal = engine::Align::Start;
  name.style.bold = true;
  name.style.shrinkToFit = true;
  screen.txtName = &name;
  auto& power = Theme::addLabel(facts, "power", RectTransform::band(84, 56), "", 38);
  power.style.horizontal = engine::Align::Start;
  screen.txtPower = &power;
  auto& difficulty = Theme::addLabel(facts, "difficulty", RectTransform::band(140, 56), "", 38, Theme::SECTION_TITLE);
  difficulty.style.horizontal = engine::Align::Start;
  screen.txtDifficulty = &difficulty;
  screen.txtHp = &addStat(facts, "hp", 0, "attr_life");
  screen.txtAtk = &addStat(facts, "atk", 1, "attr_atk");
  // addStat returns the value label and not the row, so the row is found again by its name. The
  // dereference relies on the line above having just created the child "atk"; renaming it there
  // means renaming it here. ShowMonster later swaps the sword for a staff if the monster is magic.
  screen.attackIcon =
      &Theme::addPicture(*facts.findChild("atk"), "icon", RectTransform{{0, 0}, {0, 1}, {0, 2}, {48, -2}},
                         engine::picture("Images/ui/sword"));
  screen.txtDef = &addStat(facts, "def", 2, "attr_def");
  screen.txtAgi = &addStat(facts, "agi", 3, "attr_agi");
  screen.txtExp = &addStat(facts, "exp", 4, "prebattle_exp");
}

void addMonsterSkills(GameObject& canvas, PreBattleScene& screen) {
  GameObject& box = canvas.addChild("monsterSkills");
  box.rect() = RectTransform{{0, 0}, {1, 0}, {30, MONSTER_SKILLS_TOP}, {-30, BUILD_TOP - 20}};
  box.addComponent<engine::Image>(BOX, 20).raycastTarget = false;
  auto& title = Theme::addLabel(box, "title", RectTransform{{0, 0}, {1, 0}, {24, 10}, {-24, 70}},
                                Texts::GetValue("prebattle_monster_skills"), 40, Theme::TITLE);
  title.style.horizontal = engine::Align::Start;
  title.style.bold = true;
  GameObject& slots = box.addChild("slots");
  slots.rect() = RectTransform{{0, 0}, {1, 1}, {24, 80}, {-24, -16}};
  for (size_t i = 0; i < screen.monsterSkills.size(); ++i) {
    // The 5 and the 0.2 have to match the size of monsterSkills. Names count from 1 while the
    // array counts from 0: index 1 is "slot_2" and spans 0.2 to 0.4 of the width.
    const float left = static_cast<float>(i) / 5;
    auto& cell = addSkillCell(slots, "slot_" + std::to_string(i + 1),
                              RectTransform{{left, 0}, {left + 0.2f, 1}, {10, 0}, {-10, 0}});
    cell.showSelector = false;
    screen.monsterSkills[i] = &cell;
  }
}

void addEnergy(GameObject& canvas) {
  GameObject& energy = canvas.addChild("energy");
  energy.rect() = RectTransform{{0, 0}, {1, 0}, {60, ENERGY_TOP}, {-60, ENERGY_TOP + 64}};
  // The component goes on the outer object, and the widgets it drives are handed to it below: the
  // fill, the amount label inside the bar and the label beside it.
  auto& display = energy.addComponent<Energy>();
  Theme::addPicture(energy, "icon", RectTransform{{0, 0}, {0, 1}, {0, 0}, {64, 0}},
                    engine::picture("Images/ui/energy"));
  GameObject& bar = energy.addChild("bar");
  bar.rect() = RectTransform{{0, 0}, {0.6f, 1}, {76, 8}, {0, -8}};
  bar.addComponent<engine::Image>(engine::Color{24, 18, 22, 230}, 10).raycastTarget = false;
  GameObject& fill = bar.addChild("fill");
  // The fill starts out covering the whole bar; from then on its look is up to Energy.
  fill.rect() = RectTransform::fill();
  auto& fillImage = fill.addComponent<engine::Image>(engine::Color{34, 98, 150, 255}, 10);
  fillImage.raycastTarget = false;
  display.bar = &fillImage;
  display.lblenergy = &Theme::addLabel(bar, "lblenergy", RectTransform::fill(), "", 34);
  display.lblenergy->style.bold = true;
  display.lblnext =
      &Theme::addLabel(energy, "lblnext", RectTransform{{0.6f, 0}, {1, 1}, {20, 0}, {}}, "", 30, Theme::TEXT_DIM);
  display.lblnext->style.horizontal = engine::Align::Start;
}

void addButtons(GameObject& canvas, PreBattleScene& screen) {
  PreBattleScene* s = &screen;
  GameObject& row = canvas.addChild("buttons");
  // The lower edge is fixed at 1900, so the row is 220 high. The upper pair of buttons takes 45
  // percent, 99 units, and the lower pair starts at half, 110 units, which leaves a gap of 11
  // between them.
  row.rect() = RectTransform{{0, 0}, {1, 0}, {30, BUTTONS_TOP}, {-30, 1900}};
  Theme::addButton(row, "btnSkills", RectTransform{{0, 0}, {0.5f, 0.45f}, {0, 0}, {-10, 0}},
                   Texts::GetValue("menu_skills"))
      .addListener([s] { s->SkillsClick(); });
  Theme::addButton(row, "btnInventory", RectTransform{{0.5f, 0}, {1, 0.45f}, {10, 0}, {0, 0}},
                   Texts::GetValue("menu_backpack"))
      .addListener([s] { s->InventoryClick(); });
  Theme::addButton(row, "btnRun", RectTransform{{0, 0.5f}, {0.38f, 1}, {0, 0}, {-10, 0}},
                   Texts::GetValue("prebattle_run"), Theme::BUTTON_RED)
      .addListener([s] { s->RunClick(); });
  auto& battle = Theme::addButton(row, "btnBattle", RectTransform{{0.38f, 0.5f}, {1, 1}, {10, 0}, {0, 0}},
                                  Texts::GetValue("prebattle_battle"), Theme::BUTTON_GREEN);
  battle.addListener([s] { s->BattleClick(); });
  // The caption is looked up through the button and may be absent, hence the test before it is
  // enlarged.
  if (engine::Label* caption = Theme::buttonCaption(battle.gameObject())) {
    caption->style.size = 52;
    caption->style.bold = true;
  }
}

}  // namespace

// Only creates and connects objects. Loading the monster and choosing a difficulty wait for
// PreBattleScene::start, which works on the fields filled in here.
void buildPreBattleScene(engine::Scene& scene) {
  GameObject& canvas = engine::createCanvas(scene);
  GameObject& background = canvas.addChild("background");
  background.rect() = RectTransform::view();
  background.addComponent<engine::Image>(Theme::SCREEN);

  auto& screen = scene.createRoot("Script").addComponent<PreBattleScene>();
  addHeader(canvas, screen);
  addMonster(canvas, screen);
  screen.difficulty =
      &addDifficultySelector(canvas, RectTransform{{0, 0}, {1, 0}, {40, SKULLS_TOP}, {-40, MONSTER_SKILLS_TOP - 20}});
  addMonsterSkills(canvas, screen);
  screen.build = &addPanelBuildSkills(canvas, RectTransform{{0, 0}, {1, 0}, {30, BUILD_TOP}, {-30, ENERGY_TOP - 20}});
  // The build is shown here to read; the skills screen edits it.
  screen.build->showClose = false;
  screen.build->dragEnable = false;
  addEnergy(canvas);
  addButtons(canvas, screen);
  // PreBattleScene::SkillClicked opens this panel for a tapped skill.
  screen.description = &addSkillDescription(canvas);
}

}  // namespace gloomward
