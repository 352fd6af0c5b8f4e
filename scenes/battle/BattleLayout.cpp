/*
 * Builds the object tree of the fight screen and hands its parts to the BattleScene component. The
 * component is created first; each helper then adds its objects and stores them in the component's
 * fields, through which the running fight fills and animates them. Offsets are canvas units with y
 * growing downwards, and children added later lie above earlier ones, so the order of the calls is
 * also the layering. Some object names matter outside this code: effects find their canvas by
 * name, and scripts tap objects by path.
 */
#include <cmath>
#include <numbers>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "scenes/battle/BattleEffects.h"
#include "scenes/battle/BattleScene.h"
#include "scenes/battle/FighterStatusPanel.h"
#include "scenes/battle/PanelBuildSkillBattle.h"
#include "scenes/battle/SkillUsedComponent.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;
using Texts = MultilanguageRepository;

namespace {

constexpr engine::Color LIFE{178, 34, 34, 255};
constexpr engine::Color MANA{40, 96, 190, 255};
constexpr engine::Color BOX{26, 20, 26, 255};
constexpr engine::Color HURT{255, 70, 60, 255};
// Length of the whole lunge, out and back.
constexpr float ATTACK_SECONDS = 0.35f;
constexpr float HURT_SECONDS = 0.3f;

// Both fighters' motions: "attack" on layer 0, a lunge of `reach` units towards the other
// side and back; "red" on layer 1, a red flash of the picture fading out.
engine::Animator& addFighterAnimator(GameObject& figure, engine::Image& picture, float reach) {
  auto& animator = figure.addComponent<engine::Animator>();
  GameObject* self = &figure;
  // The sine goes 0, 1, 0 as t goes 0, 0.5, 1: with a reach of 70 the figure is 70 units lower and
  // 8 percent larger at the midpoint. The sine of pi is not exactly zero in float, so the end is
  // set to 0 outright and the figure returns exactly to its place.
  animator.addState(0, "attack", ATTACK_SECONDS, [self, reach](float t) {
    const float out = t < 1 ? std::sin(std::numbers::pi_v<float> * t) : 0;
    self->transform().localPosition.y = reach * out;
    self->transform().localScale = {1 + 0.08f * out, 1 + 0.08f * out, 1};
  });
  engine::Image* image = &picture;
  // The colour is a tint and white leaves the picture as it is, so the flash ends by running to
  // white. At t = 0.5 the tint is (255, 162, 157). Its own layer keeps it apart from the lunge.
  animator.addState(1, "red", HURT_SECONDS, [image](float t) {
    const auto towardsWhite = [t](std::uint8_t from) { return static_cast<std::uint8_t>(from + (255 - from) * t); };
    image->color = {towardsWhite(HURT.r), towardsWhite(HURT.g), towardsWhite(HURT.b), 255};
  });
  return animator;
}

// A bar with its numbers on it.
BattleScene::Bar addBar(GameObject& parent, const std::string& name, const RectTransform& rect, engine::Color color) {
  // The numbers are a child that fills the bar, so they are drawn over it. They stay blank until
  // the scene first writes the bar's value.
  GameObject& object = parent.addChild(name);
  object.rect() = rect;
  auto& bar = object.addComponent<engine::FillBar>();
  bar.fill = color;
  auto& numbers = Theme::addLabel(object, "numbers", RectTransform::fill(), "", 36);
  numbers.style.bold = true;
  return {&bar, &numbers};
}

FighterStatusPanel& addStatusPanel(GameObject& parent, const std::string& name, const RectTransform& rect) {
  GameObject& object = parent.addChild(name);
  object.rect() = rect;
  return object.addComponent<FighterStatusPanel>();
}

// The monster's name, life and statuses across the top, its picture below them.
void addMonster(GameObject& canvas, BattleScene& screen) {
  GameObject& box = canvas.addChild("monster");
  // Anchored to both side edges, so the box follows the canvas width and keeps a margin of 30
  // units; its height is fixed at 276.
  box.rect() = RectTransform{{0, 0}, {1, 0}, {30, 24}, {-30, 300}};
  box.addComponent<engine::Image>(BOX, 20).raycastTarget = false;
  auto& name = Theme::addLabel(box, "name", RectTransform{{0, 0}, {1, 0}, {24, 6}, {-24, 76}}, "", 50, Theme::TITLE);
  name.style.bold = true;
  // Monster names differ in length, and the label has a single line's height.
  name.style.shrinkToFit = true;
  screen.monsterName = &name;
  screen.monsterHpBar = addBar(box, "hpBar", RectTransform{{0, 0}, {1, 0}, {24, 82}, {-24, 140}}, LIFE);
  screen.monsterStatus = &addStatusPanel(box, "status", RectTransform{{0, 0}, {1, 0}, {24, 150}, {-24, 266}});

  // The animator sits on this object and not on the picture, so the lunge moves the figure while
  // the red flash tints only the picture inside it.
  GameObject& figure = canvas.addChild("monsterFigure");
  figure.rect() = RectTransform::at({0.5f, 0}, {480, 480}, {0, 560});
  auto& picture = Theme::addPicture(figure, "monsterImage", RectTransform::fill(), "");
  screen.monsterImage = &picture;
  screen.monsterAnimator = &addFighterAnimator(figure, picture, 70);
  // Only marks a place: HitEffect takes the middle of this rectangle as the burst's centre, and
  // the burst itself becomes a child of BattleCanvas.
  GameObject& hit = figure.addChild("hitEffect");
  hit.rect() = RectTransform::fill(120);
  screen.monsterHitEffect = &hit.addComponent<HitEffect>();
  // Its rectangle is the one each floating text of the monster takes over, before the sideways
  // jitter.
  GameObject& text = figure.addChild("textEffect");
  text.rect() = RectTransform::at({0.5f, 0.5f}, {700, 120}, {0, -60});
  screen.monsterTextEffect = &text.addComponent<TextDamageEffect>();
}

// The player's portrait at the left, life, mana and statuses beside it.
void addPlayer(GameObject& canvas, BattleScene& screen) {
  GameObject& box = canvas.addChild("player");
  box.rect() = RectTransform{{0, 0}, {1, 0}, {30, 930}, {-30, 1236}};
  box.addComponent<engine::Image>(BOX, 20).raycastTarget = false;
  // The portrait reaches to x 290; the name, bars and statuses start at 310 to stay clear of it.
  GameObject& figure = box.addChild("charFigure");
  figure.rect() = RectTransform{{0, 0}, {0, 0}, {20, 20}, {290, 290}};
  auto& picture = Theme::addPicture(figure, "charImage", RectTransform::fill(), "");
  screen.charImage = &picture;
  // A negative reach lunges upwards, towards the monster.
  screen.charAnimator = &addFighterAnimator(figure, picture, -50);
  // Beside the portrait's middle, so that a long text stays on the canvas.
  GameObject& text = box.addChild("textEffect");
  text.rect() = RectTransform::at({0, 0}, {560, 120}, {330, 150});
  screen.playerTextEffect = &text.addComponent<TextDamageEffect>();

  // Written once here; the scene keeps no reference to this label, unlike the monster's name.
  auto& you = Theme::addLabel(box, "name", RectTransform{{0, 0}, {1, 0}, {310, 12}, {-24, 76}},
                              Texts::GetValue("battle_you"), 46, Theme::TITLE);
  you.style.bold = true;
  you.style.horizontal = engine::Align::Start;
  screen.hpBar = addBar(box, "hpBar", RectTransform{{0, 0}, {1, 0}, {310, 84}, {-24, 140}}, LIFE);
  screen.manaBar = addBar(box, "manaBar", RectTransform{{0, 0}, {1, 0}, {310, 152}, {-24, 200}}, MANA);
  screen.playerStatus = &addStatusPanel(box, "status", RectTransform{{0, 0}, {1, 0}, {310, 212}, {-24, 298}});
}

// The panel starts hidden. BattleScene::EndOnce shows it only when no end hook is set, after
// writing the result line.
void addEnd(GameObject& canvas, BattleScene& screen) {
  GameObject& panel = Theme::addPanel(canvas, "end", {900, 420});
  screen.result =
      &Theme::addLabel(panel, "result", RectTransform{{0, 0}, {1, 0}, {30, 40}, {-30, 250}}, "", 50, Theme::TITLE);
  // The button's listener holds a plain pointer; the button and the component are in the same
  // scene.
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
  // Made before the parts because the helpers write into its fields. The fields are read when the
  // fight starts, so they have to be filled by then.
  auto& screen = scene.createRoot("Script").addComponent<BattleScene>();

  addMonster(canvas, screen);
  screen.timer = &Theme::addLabel(canvas, "timer", RectTransform::band(862, 60), "", 44, Theme::TEXT_DIM);
  screen.timer->style.bold = true;
  screen.skillUsedAnimation = &addSkillUsedBanner(canvas, RectTransform::at({0.5f, 0}, {620, 130}, {0, 780}));
  addPlayer(canvas, screen);
  // The player's box ends at 1236 and the skills begin at 1262; a change in the height of one
  // block means moving those below it.
  screen.panelBuild = &addPanelBuildSkillBattle(canvas, RectTransform{{0, 0}, {1, 0}, {30, 1262}, {-30, 1896}});
  // Floating texts and hit bursts, above the fight and below its end.
  canvas.addChild("BattleCanvas").rect() = RectTransform::fill();
  addEnd(canvas, screen);
}

// Status icons, texts and bursts are instantiated by template name during a fight, so this has to
// run before one opens.
void registerBattleTemplates(engine::Templates& templates) {
  registerStatusTemplate(templates);
  registerEffectTemplates(templates);
}

}  // namespace gloomward
