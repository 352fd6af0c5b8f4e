#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace gloomward {

// A lock over a row: shown, with what is missing in its "Description", while the character's
// level or an NPC's level is below what the row needs; its buttons take taps only when open.
class LevelLocker : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Button>> buttons;
  engine::Ref<engine::Label> description;

  void SetLevel(int32_t levelNeed, const std::string& npc, int32_t levelNpcNeed);
  // Checks again; true when open.
  bool Check();
  void Refresh() { Check(); }

  void start() override;
  void onDestroy() override;

 private:
  int32_t levelNeed_ = 0;
  std::string npc_;
  int32_t levelNpcNeed_ = 0;
};

// The character's level of that NPC; 1 for one never improved.
int32_t GetLevelNPC(const std::string& npc);

}  // namespace gloomward
