#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class FillBar;
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace gloomward {

class RaceType;
struct PlayerChar;

// The race selector of the creation and race-change screens: a carousel of the six races a
// player can choose, the chosen sex, and what the chosen race brings. Two picture holders take
// turns: the one inside the frame slides out while the other slides in with the new race.
class SelectCharComponent : public engine::Component {
 public:
  // The High Elf is not offered.
  static const std::array<const RaceType*, 6> RACES;

  engine::Ref<engine::Image> char1;
  engine::Ref<engine::Image> char2;
  engine::Ref<engine::Label> raceName;
  engine::Ref<engine::Label> description;
  engine::Ref<engine::Label> bonus;
  engine::Ref<engine::FillBar> hpBar;
  engine::Ref<engine::FillBar> atkBar;
  engine::Ref<engine::FillBar> defBar;
  engine::Ref<engine::FillBar> agiBar;
  engine::Ref<engine::GameObject> lockMark;
  engine::Ref<engine::Label> previousName;  // left of the frame
  engine::Ref<engine::Label> nextName;      // right of the frame
  engine::Ref<engine::Button> leftButton;
  engine::Ref<engine::Button> rightButton;
  engine::Ref<engine::Button> maleButton;
  engine::Ref<engine::Button> femaleButton;

  void start() override;

  // The next race, wrapping to the first after the last.
  void Right();
  // The previous race, wrapping to the last before the first.
  void Left();
  void SelectSex(bool male);
  bool IsMale() const { return male_; }
  // The chosen race may not be taken: the lock mark is shown.
  bool IsLocked() const;
  const RaceType& GetSelected() const;
  // The full figure of the chosen race; throws as RaceType::GetSprite.
  std::string GetSprite(bool male) const;

 private:
  engine::Image* holderInside() const;
  engine::Image* holderOutside() const;
  void slide(int step, const char* leaving, const char* arriving);
  void showRace();
  void showSex();

  int position_ = 0;
  bool male_ = true;
  bool firstHolderInside_ = true;
};

// Whether the race is locked for the player: it is not free and either can never be owned or
// is not among the races the character may use. Without a character (creation) only the
// free races are open.
bool IsRaceLockedFor(const RaceType& race, const PlayerChar* character);

}  // namespace gloomward
