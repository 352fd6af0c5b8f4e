#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FillBar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widgets.h"
#include "scenes/battle/BattleScene.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;
using Texts = MultilanguageRepository;

namespace {

constexpr engine::Color LIFE{178, 34, 34, 255};
constexpr engine::Color MANA{40, 96, 190, 255};

// A bar with its numbers on it, `top` units below the block's top.
engine::FillBar& addBar(GameObject& block, const std::string& name, float top, engine::Color color,
                        engine::Ref<engine::Label>& numbers) {
  GameObject& object = block.addChild(name);
  object.rect() = RectTransform{{0, 0}, {1, 0}, {0, top}, {0, top + 56}};
  auto& bar = object.addComponent<engine::FillBar>();
  bar.fill = color;
  numbers = &Theme::addLabel(object, "numbers", RectTransform::fill(), "", 34);
  numbers->style.bold = true;
  return bar;
}

// A fighter's name, life and mana, in a band `top` units below the canvas top.
void addFighter(GameObject& canvas, const std::string& name, float top, const std::string& title,
                BattleScene::FighterBars& bars) {
  GameObject& block = canvas.addChild(name);
  block.rect() = RectTransform{{0, 0}, {1, 0}, {40, top}, {-40, top + 210}};
  bars.name = &Theme::addLabel(block, "name", RectTransform{{0, 0}, {1, 0}, {}, {0, 64}}, title, 46, Theme::TITLE);
  bars.name->style.bold = true;
  bars.life = &addBar(block, "life", 74, LIFE, bars.lifeText);
  bars.mana = &addBar(block, "mana", 142, MANA, bars.manaText);
}

void addSkills(GameObject& canvas, BattleScene& screen) {
  GameObject& grid = canvas.addChild("skills");
  grid.rect() = RectTransform{{0, 1}, {1, 1}, {30, -420}, {-30, -30}};
  BattleScene* s = &screen;
  for (int i = 0; i < BattleScene::SKILL_CELLS; ++i) {
    const float left = static_cast<float>(i % 3) / 3;
    const float top = i < 3 ? 0.0f : 0.5f;  // positions 1 to 3 in the upper row
    auto& button = Theme::addButton(grid, "skill_" + std::to_string(i + 1),
                                    RectTransform{{left, top}, {left + 1.0f / 3, top + 0.5f}, {10, 10}, {-10, -10}}, "",
                                    Theme::BUTTON_GREEN);
    if (engine::Label* label = Theme::buttonCaption(button.gameObject())) label->style.size = 36;
    button.addListener([s, i] { s->SkillClick(i); });
    screen.skillButtons[i] = &button;
  }
}

void addEnd(GameObject& canvas, BattleScene& screen) {
  GameObject& panel = Theme::addPanel(canvas, "end", {900, 420});
  Theme::addLabel(panel, "result", RectTransform{{0, 0}, {1, 0}, {30, 40}, {-30, 250}}, "", 50, Theme::TITLE);
  screen.result = panel.findChild("result")->getComponent<engine::Label>();
  BattleScene* s = &screen;
  Theme::addButton(panel, "btnHome", RectTransform::at({0.5f, 1}, {420, 120}, {0, -100}),
                   Texts::GetValue("battle_home"), Theme::BUTTON_RED)
      .addListener([s] { s->HomeClick(); });
  screen.endPanel = &panel;
  panel.setActive(false);
}

}  // namespace

void buildBattleScene(engine::Scene& scene) {
  GameObject& canvas = engine::createCanvas(scene);
  GameObject& background = canvas.addChild("background");
  background.rect() = RectTransform::view();
  background.addComponent<engine::Image>(Theme::SCREEN);
  auto& screen = scene.createRoot("Script").addComponent<BattleScene>();

  addFighter(canvas, "enemy", 30, "", screen.enemyBars);
  screen.clock = &Theme::addLabel(canvas, "clock", RectTransform::band(250, 60), "", 38, Theme::TEXT_DIM);
  GameObject& log = canvas.addChild("actions");
  log.rect() = RectTransform{{0, 0}, {1, 1}, {40, 320}, {-40, -700}};
  log.addComponent<engine::Image>(Theme::PANEL, 16);
  screen.lines = &Theme::addLabel(log, "lines", RectTransform::fill(24), "", 36);
  screen.lines->style.horizontal = engine::Align::Start;
  screen.lines->style.vertical = engine::Align::Start;
  addFighter(canvas, "player", 1230, Texts::GetValue("battle_you"), screen.playerBars);
  addSkills(canvas, screen);
  addEnd(canvas, screen);
}

}  // namespace gloomward
