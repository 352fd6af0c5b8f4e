#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "model/Chest.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace gloomward {

class ButtonPrice;
class LevelLocker;

// A chest row of the reward screen: name, description, picture, a star for a higher tier, the
// price button that buys it, the lock for the levels it needs and the button with its odds.
class ChestItemList : public engine::Component {
 public:
  static constexpr const char* RACHEL = "rachel";

  engine::Ref<ButtonPrice> price;
  engine::Ref<LevelLocker> locker;

  void SetChest(const ChestDetails& chest);
  void BuyChest();
  void ShowDropChance();
  // The price in the colour of what the player holds, and the lock checked again.
  void Refresh();

  void start() override;
  void onDestroy() override;

  const ChestDetails& chest() const { return chest_; }

 private:
  ChestDetails chest_;
};

// A row for the chest as the last child of `list`.
ChestItemList& addChestRow(engine::GameObject& list, const ChestDetails& chest);

}  // namespace gloomward
