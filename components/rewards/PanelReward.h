#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "model/Reward.h"

namespace engine {
class GameObject;
class Image;
class Label;
class Templates;
}  // namespace engine

namespace gloomward {

// The panel "reward": the chest a reward came from, then its entries one a tap (the items in
// order, then gold, gems and keys above 0) with a counter "index / total"; the tap after the
// last entry closes it.
class PanelReward : public engine::Component {
 public:
  engine::Ref<engine::Label> chestName;
  engine::Ref<engine::Image> chestPicture;
  engine::Ref<engine::Label> message;
  engine::Ref<engine::Label> counter;
  engine::Ref<engine::Label> entryName;
  engine::Ref<engine::Image> entryPicture;

  void SetChestAndShow(const Reward& reward, int32_t chestId, const std::string& text);
  void Next();
  int index() const { return index_; }
  int total() const { return total_; }

 private:
  void ShowEntry();

  Reward reward_;
  int index_ = 0;
  int total_ = 0;
};

// Locks the map and shows the panel on top with that reward.
engine::GameObject* ShowPanelReward(const Reward& reward, int32_t chestId, const std::string& message);
void registerRewardPanelTemplate(engine::Templates& templates);

}  // namespace gloomward
