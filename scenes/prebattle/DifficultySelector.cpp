/*
 * Builds a row of five skull buttons and keeps one of them highlighted. A tap runs Select, which
 * resets the row, lights the chosen skull and then reports the number through onSelect;
 * MarkRecommended only moves a separate label and leaves the choice alone. The builder selects
 * nothing itself, so its caller sets onSelect first and then calls Select for an initial choice.
 */
#include "scenes/prebattle/DifficultySelector.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Picture.h"
#include "engine/ui/Widgets.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {
namespace {

constexpr int32_t SKULLS = 5;  // difficulties 1 to 5
constexpr engine::Color RESTING{84, 84, 84, 152};
constexpr engine::Color CHOSEN{255, 255, 255, 255};
// Indexed by difficulty - 1: difficulty 4 rests at 1.2 and grows to 1.3 when chosen.
constexpr std::array<float, 5> RESTING_SCALE{1, 1, 1, 1.2f, 1.4f};
constexpr std::array<float, 5> CHOSEN_SCALE{1.1f, 1.1f, 1.1f, 1.3f, 1.5f};

void scale(engine::GameObject& object, float factor) { object.transform().localScale = {factor, factor, 1}; }

}  // namespace

void DifficultySelector::Select(int32_t difficulty) {
  if (difficulty < 1 || difficulty > SKULLS) return;
  // All skulls go back to rest first, so the earlier choice need not be remembered.
  for (size_t i = 0; i < skulls.size(); ++i) {
    engine::Image* skull = skulls[i].get();
    if (!skull) continue;
    skull->color = RESTING;
    scale(skull->gameObject(), RESTING_SCALE[i]);
  }
  if (engine::Image* chosen = skulls[difficulty - 1].get()) {
    chosen->color = CHOSEN;
    scale(chosen->gameObject(), CHOSEN_SCALE[difficulty - 1]);
  }
  if (onSelect) onSelect(difficulty);
}

void DifficultySelector::MarkRecommended(int32_t difficulty) {
  engine::GameObject* mark = recommendedMark.get();
  if (!mark || difficulty < 1 || difficulty > SKULLS) return;
  const float left = static_cast<float>(difficulty - 1) / 5;
  // A difficulty owns a fifth of the width: 3 gives left = 2 / 5 = 0.4, so the mark spans 0.4 to
  // 0.6, in the lowest 56 units that the buttons leave free.
  mark->rect() = engine::RectTransform{{left, 1}, {left + 0.2f, 1}, {0, -56}, {0, 0}};
  mark->setActive(true);
}

DifficultySelector& addDifficultySelector(engine::GameObject& parent, const engine::RectTransform& rect) {
  using engine::RectTransform;
  engine::GameObject& root = parent.addChild("difficulty");
  root.rect() = rect;
  auto& selector = root.addComponent<DifficultySelector>();
  DifficultySelector* self = &selector;
  for (int32_t d = 1; d <= SKULLS; ++d) {
    const float left = static_cast<float>(d - 1) / 5;
    auto& button = Theme::addButton(root, "skull" + std::to_string(d),
                                    RectTransform{{left, 0}, {left + 0.2f, 1}, {14, 0}, {-14, -64}}, "");
    button.drawFace = false;
    button.addListener([self, d] { self->Select(d); });
    auto& skull =
        Theme::addPicture(button.gameObject(), "icon", RectTransform::fill(10), engine::picture("Images/ui/skull"));
    selector.skulls[d - 1] = &skull;
  }
  engine::GameObject& mark = root.addChild("recommended");
  Theme::addLabel(mark, "text", RectTransform::fill(), MultilanguageRepository::GetValue("prebattle_recommended"), 28,
                  Theme::TITLE)
      .style.shrinkToFit = true;
  // Hidden until MarkRecommended gives it a place.
  mark.setActive(false);
  selector.recommendedMark = &mark;
  return selector;
}

}  // namespace gloomward
