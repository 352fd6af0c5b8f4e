/*
 * Runs the overlay of a skill cell through three states: hidden, counting down and blocked.
 * StartCooldown() sets cooldown_ and shows the object, update() advances it and calls Stop() at
 * the end, and Block() shows the object with cooldown_ empty. Whether cooldown_ holds a value is
 * therefore what tells a countdown from a block.
 */
#include "scenes/battle/SkillCooldownComponent.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"
#include "ui/Theme.h"

namespace gloomward {

std::string CooldownSeconds(float seconds) {
  // Rounding once to whole tenths lets the carry reach the seconds: 12.34 becomes 123 and is
  // written "12.3", 1.96 becomes 20 and is written "2", and -0.5 gives "-.5".
  const long tenths = std::lround(std::abs(seconds) * 10);
  if (tenths == 0) return "";
  std::string text = seconds < 0 ? "-" : "";
  if (tenths >= 10) text += std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text;
}

void SkillCooldownComponent::StartCooldown(float seconds) {
  cooldown_.emplace(seconds);
  gameObject().setActive(true);
  if (engine::Image* overlay = blackImage.get()) overlay->fillAmount = 1;
  if (engine::Label* text = lblSeconds.get()) text->text = CooldownSeconds(cooldown_->GetRemaining());
}

void SkillCooldownComponent::Stop() {
  cooldown_.reset();
  if (engine::Label* text = lblSeconds.get()) text->text = "";
  gameObject().setActive(false);
}

void SkillCooldownComponent::Block() {
  // Stop() comes first because it empties the cooldown and the text but also hides the object,
  // which the next line undoes.
  Stop();
  gameObject().setActive(true);
  if (engine::Image* overlay = blackImage.get()) overlay->fillAmount = 1;
}

bool SkillCooldownComponent::Shown() const { return gameObject().activeSelf(); }

void SkillCooldownComponent::update() {
  // A blocked overlay has no cooldown, so it is left as it is and does not time out.
  if (!cooldown_) return;
  cooldown_->UpdateTimePassed(engine::Clock::current().deltaTime());
  if (cooldown_->IsConcluded()) {
    Stop();
    return;
  }
  if (engine::Image* overlay = blackImage.get()) overlay->fillAmount = 1 - cooldown_->GetDelta();
  if (engine::Label* text = lblSeconds.get()) text->text = CooldownSeconds(cooldown_->GetRemaining());
}

SkillCooldownComponent& addSkillCooldown(engine::GameObject& cell) {
  engine::GameObject& object = cell.addChild("cooldown");
  object.rect() = engine::RectTransform::fill(6);
  // Taps on a covered cell end here: nothing listens.
  auto& cover = object.addComponent<engine::Button>();
  cover.drawFace = false;
  auto& component = object.addComponent<SkillCooldownComponent>();
  engine::GameObject& dark = object.addChild("black");
  dark.rect() = engine::RectTransform::fill();
  auto& image = dark.addComponent<engine::Image>(engine::Color{0, 0, 0, 190}, 12);
  image.raycastTarget = false;
  component.blackImage = &image;
  component.lblSeconds = &Theme::addLabel(object, "seconds", engine::RectTransform::fill(), "", 64);
  component.lblSeconds->style.bold = true;
  object.setActive(false);
  return component;
}

}  // namespace gloomward
