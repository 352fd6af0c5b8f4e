/*
 * Shows the brief effects of a hit: a floating text, and a burst over the struck figure. Both
 * spawners take the same path: find the canvas, instantiate a template under it, place the
 * instance by their own object's world rectangle, bring it to the front and start its animation.
 * The animation only moves, scales and fades; a timer on the instance removes it. Without a canvas
 * or an instance, nothing is shown and the caller gets nullptr.
 */
#include "scenes/battle/BattleEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Picture.h"
#include "engine/core/Templates.h"
#include "engine/ui/Widgets.h"
#include "rules/battle/BattleAction.h"
#include "ui/GameUtil.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {
namespace {

// Must match the name buildBattleScene gives the object, since the lookup goes by name alone.
constexpr const char* BATTLE_CANVAS = "BattleCanvas";
// Used for both the animation and the removal, as HIT_SECONDS is for the burst, so a changed value
// keeps the two together.
constexpr float TEXT_SECONDS = 1.2f;
constexpr float TEXT_RISE = 170;
constexpr float TEXT_JITTER = 90;
constexpr float HIT_SECONDS = 0.35f;
constexpr float HIT_SIZE = 220;

// The place of `source` inside `canvas`, as anchored offsets from its top left corner.
engine::RectTransform placeIn(const engine::GameObject& canvas, const engine::Rect& source) {
  // A canvas at (100, 50) and a source at (340, 250) of 200 x 80 give the offsets (240, 200) and
  // (440, 280).
  const engine::Rect& origin = canvas.worldRect();
  const engine::Vec2 min{source.x - origin.x, source.y - origin.y};
  return engine::RectTransform{{0, 0}, {0, 0}, min, {min.x + source.w, min.y + source.h}};
}

// Where effects go, when they may be shown now.
engine::GameObject* effectCanvas() {
  if (!GameUtil::IsTopSceneBattle()) return nullptr;
  return engine::Engine::current().findObject(BATTLE_CANVAS);
}

// A type without words of its own gives nullptr, which FloatingText turns into the bare value.
// BURN and FIRE share one text.
const char* floatingKey(const ActionType& type) {
  if (type == ActionType::CRITICAL) return "float_critical";
  if (type == ActionType::DODGE) return "float_dodge";
  if (type == ActionType::IMUNE) return "float_imune";
  if (type == ActionType::MANA_SHIELD) return "float_shield";
  if (type == ActionType::HEAL) return "float_heal";
  if (type == ActionType::POISON) return "float_poison";
  if (type == ActionType::BURN || type == ActionType::FIRE) return "float_fire";
  if (type == ActionType::ICE) return "float_ice";
  if (type == ActionType::LIGHTNING) return "float_lightning";
  if (type == ActionType::BLEEDING) return "float_bleeding";
  return nullptr;
}

}  // namespace

void SelfRemoving::update() {
  // With frames of 0.1 s and a limit of 0.35 s, the fourth update destroys the object.
  passed_ += engine::Clock::current().deltaTime();
  if (passed_ >= seconds) gameObject().destroy();
}

std::string FloatingText(const BattleAction& action) {
  const char* key = floatingKey(*action.type);
  return key ? MultilanguageRepository::GetValue(key, action.value) : std::to_string(action.value);
}

engine::GameObject* TextDamageEffect::Show(const BattleAction& action) {
  engine::GameObject* canvas = effectCanvas();
  if (!canvas) return nullptr;
  engine::GameObject* text = engine::Engine::current().templates().instantiate(TEMPLATE, canvas);
  if (!text) return nullptr;
  // A copy, because the jitter below shifts it.
  engine::Rect place = gameObject().worldRect();
  place.x += GameUtil::RndFloat(-TEXT_JITTER, TEXT_JITTER);  // hits of one moment stay apart
  text->rect() = placeIn(*canvas, place);
  if (auto* label = text->getComponent<engine::Label>()) {
    label->text = FloatingText(action);
    // Colour and size come from the action and replace the template's: a text size of 40 is drawn
    // at 56.
    label->style.color = {action.color.r, action.color.g, action.color.b, action.color.a};
    label->style.size = static_cast<float>(action.textSize) * SIZE_SCALE;
  }
  text->setAsLastSibling();
  if (auto* animator = text->getComponent<engine::Animator>()) animator->play("float", 0);
  return text;
}

engine::GameObject* HitEffect::Play() {
  engine::GameObject* canvas = effectCanvas();
  if (!canvas) return nullptr;
  // The field names the template, so a component can be given another burst than the default.
  engine::GameObject* burst = engine::Engine::current().templates().instantiate(effect, canvas);
  if (!burst) return nullptr;
  const engine::Rect& here = gameObject().worldRect();
  // The shift is at most 1.2 * 100 = 120 units on each axis. Unshifted, a rectangle at x 200 and
  // 300 wide has its middle at 350, which puts the burst's left edge at 240.
  const engine::Vec2 centre{here.x + here.w / 2 + GameUtil::RndFloat(-SPREAD, SPREAD) * UNIT,
                            here.y + here.h / 2 + GameUtil::RndFloat(-SPREAD, SPREAD) * UNIT};
  burst->rect() = placeIn(*canvas, {centre.x - HIT_SIZE / 2, centre.y - HIT_SIZE / 2, HIT_SIZE, HIT_SIZE});
  burst->setAsLastSibling();
  if (auto* animator = burst->getComponent<engine::Animator>()) animator->play("burst", 0);
  return burst;
}

void registerEffectTemplates(engine::Templates& templates) {
  templates.add(TextDamageEffect::TEMPLATE, [](engine::GameObject& root) {
    auto& label = root.addComponent<engine::Label>("", 40);
    label.style.bold = true;
    label.style.wrap = false;
    // The animation keeps plain pointers to the object and its label; both belong to the object
    // that owns the animator.
    engine::Label* text = &label;
    engine::GameObject* self = &root;
    auto& animator = root.addComponent<engine::Animator>();
    animator.addState(0, "float", TEXT_SECONDS, [text, self](float t) {
      // Negative y is up: halfway through, the text is 85 units above its start. It shrinks from
      // 1.25 to its normal size by t = 0.2 and stays opaque until t = 0.6; at t = 0.8 its alpha is
      // 127.
      self->transform().localPosition.y = -TEXT_RISE * t;
      const float scale = 1 + 0.25f * std::max(0.0f, 1 - t * 5);  // a short pop as it appears
      self->transform().localScale = {scale, scale, 1};
      text->style.color.a = static_cast<std::uint8_t>(255 * std::clamp((1 - t) * 2.5f, 0.0f, 1.0f));
    });
    root.addComponent<SelfRemoving>().seconds = TEXT_SECONDS;
  });
  templates.add(HitEffect::TEMPLATE, [](engine::GameObject& root) {
    auto& image = root.addComponent<engine::Image>();
    image.picture = engine::picture("Images/battle/hit");
    // The burst must not catch taps meant for what lies under it.
    image.raycastTarget = false;
    engine::Image* picture = &image;
    engine::GameObject* self = &root;
    auto& animator = root.addComponent<engine::Animator>();
    animator.addState(0, "burst", HIT_SECONDS, [picture, self](float t) {
      // Grows from 88 to 264 units while it fades evenly to nothing.
      const float scale = 0.4f + 0.8f * t;
      self->transform().localScale = {scale, scale, 1};
      picture->color.a = static_cast<std::uint8_t>(255 * (1 - t));
    });
    root.addComponent<SelfRemoving>().seconds = HIT_SECONDS;
  });
}

}  // namespace gloomward
