/*
 * Runs a carousel over a fixed list of races, with position_, male_ and firstHolderInside_ as its
 * whole state. Left and Right go through slide(), which moves the position, swaps the roles of the
 * two picture holders and redraws the race's texts, bars and lock. Choosing a sex changes just the
 * picture inside the frame and the button colours. Missing widgets are skipped.
 */
#include "components/SelectCharComponent.h"

#include <algorithm>
#include <cstdint>

#include "components/SlideAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"
#include "model/PlayerChar.h"
#include "repository/CharRepository.h"
#include "services/RaceService.h"
#include "services/RaceType.h"
#include "ui/Theme.h"

namespace gloomward {

namespace {

constexpr int RACE_COUNT = static_cast<int>(SelectCharComponent::RACES.size());

// The remainder keeps the sign in C++, so the count is added and the remainder taken again: with
// six races, -1 becomes 5 and 6 becomes 0.
int wrapped(int position) { return ((position % RACE_COUNT) + RACE_COUNT) % RACE_COUNT; }

const RaceType& raceAt(int position) {
  return *SelectCharComponent::RACES[static_cast<std::size_t>(wrapped(position))];
}

void setText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (auto* l = label.get()) l->text = text;
}

// A growth of 1 per level leaves the bar empty, 4 fills it.
void fillToGrowth(const engine::Ref<engine::FillBar>& bar, int32_t growth) {
  // A growth of 2 gives a third and 3 gives two thirds; the cast keeps the division from dropping
  // the fraction.
  if (auto* b = bar.get()) b->value = static_cast<float>(growth - 1) / 3;
}

void play(engine::Image* holder, const char* state) {
  if (!holder) return;
  if (auto* slide = holder->gameObject().getComponent<SlideAnimation>()) slide->Play(state);
}

void markChosen(const engine::Ref<engine::Button>& button, bool chosen) {
  if (auto* b = button.get()) b->color = chosen ? Theme::PANEL_EDGE : Theme::BUTTON_NEUTRAL;
}

}  // namespace

// The order is the order of the carousel, and position 0 is shown first. Only addresses are
// stored, so the list does not need the races to be constructed before it.
const std::array<const RaceType*, 6> SelectCharComponent::RACES{&RaceType::HUMAN,    &RaceType::DWARF,
                                                                &RaceType::ORC,      &RaceType::FOREST_ELF,
                                                                &RaceType::DARK_ELF, &RaceType::DRACONID};

bool IsRaceLockedFor(const RaceType& race, const PlayerChar* character) {
  // Compares addresses, not contents: pass one of the RaceType constants, since a copy of a free
  // race would not be found.
  if (std::ranges::find(FREE_RACES, &race) != FREE_RACES.end()) return false;
  return !(race.unlocked && character && IsRaceUnlock(*character, race));
}

void SelectCharComponent::start() {
  if (auto* b = rightButton.get()) b->addListener([this] { Right(); });
  if (auto* b = leftButton.get()) b->addListener([this] { Left(); });
  if (auto* b = maleButton.get()) b->addListener([this] { SelectSex(true); });
  if (auto* b = femaleButton.get()) b->addListener([this] { SelectSex(false); });
  // One holder starts hidden so that the two figures do not show together before the first slide.
  if (engine::Image* outside = holderOutside()) outside->gameObject().setActive(false);
  if (engine::Image* inside = holderInside()) inside->gameObject().setActive(true);
  showRace();
  showSex();
}

void SelectCharComponent::Right() { slide(1, SlideAnimation::TO_RIGHT, SlideAnimation::FROM_LEFT); }

void SelectCharComponent::Left() { slide(-1, SlideAnimation::TO_LEFT, SlideAnimation::FROM_RIGHT); }

void SelectCharComponent::SelectSex(bool male) {
  male_ = male;
  showSex();
}

bool SelectCharComponent::IsLocked() const { return IsRaceLockedFor(GetSelected(), CharRepository::GetPlayerChar()); }

const RaceType& SelectCharComponent::GetSelected() const { return raceAt(position_); }

std::string SelectCharComponent::GetSprite(bool male) const { return GetSelected().GetSprite(male); }

engine::Image* SelectCharComponent::holderInside() const { return (firstHolderInside_ ? char1 : char2).get(); }

engine::Image* SelectCharComponent::holderOutside() const { return (firstHolderInside_ ? char2 : char1).get(); }

void SelectCharComponent::slide(int step, const char* leaving, const char* arriving) {
  position_ = wrapped(position_ + step);
  // Both holders are fetched before the flag flips below, because afterwards the two getters
  // return each other's holder. The incoming one gets its picture before its animation starts, so
  // it never slides in with an old race.
  engine::Image* outgoing = holderInside();
  engine::Image* incoming = holderOutside();
  if (incoming) incoming->picture = GetSprite(male_);
  play(outgoing, leaving);
  play(incoming, arriving);
  firstHolderInside_ = !firstHolderInside_;
  showRace();
}

void SelectCharComponent::showRace() {
  const RaceType& race = GetSelected();
  setText(raceName, race.GetName());
  setText(description, race.GetDescription());
  setText(bonus, race.GetBonus());
  fillToGrowth(hpBar, race.attrPerLv.hp);
  fillToGrowth(atkBar, race.attrPerLv.atk);
  fillToGrowth(defBar, race.attrPerLv.def);
  fillToGrowth(agiBar, race.attrPerLv.agi);
  if (auto* mark = lockMark.get()) mark->setActive(IsLocked());
  // The neighbours may lie outside the list; raceAt wraps them, so at position 0 the previous name
  // is that of the last race.
  setText(previousName, raceAt(position_ - 1).GetName());
  setText(nextName, raceAt(position_ + 1).GetName());
}

void SelectCharComponent::showSex() {
  // The hidden holder needs no update, as slide() gives it a picture for the current sex when it
  // comes in.
  if (engine::Image* inside = holderInside()) inside->picture = GetSprite(male_);
  markChosen(maleButton, male_);
  markChosen(femaleButton, !male_);
}

}  // namespace gloomward
