/*
 * Compares the character's level and an NPC's level with what a row needs, and locks or opens the
 * row. SetLevel stores the needs and checks at once; NPC_LEVEL_UP runs the same check again
 * between start and onDestroy. Each unmet need adds a text, and the row is open exactly when no
 * text was added.
 */
#include "components/rewards/LevelLocker.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "repository/CharRepository.h"
#include "services/CharLevel.h"
#include "ui/EventManager.h"
#include "ui/GameUtil.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {

using Texts = MultilanguageRepository;

int32_t GetLevelNPC(const std::string& npc) {
  const PlayerChar* character = CharRepository::GetPlayerChar();
  // Without a character the level counts as 1, the same as for an NPC that is not in the list.
  if (!character) return 1;
  for (const LevelNPC& level : character->npcs)
    if (level.name == npc) return level.lv;
  return 1;
}

void LevelLocker::SetLevel(int32_t levelNeed, const std::string& npc, int32_t levelNpcNeed) {
  levelNeed_ = levelNeed;
  npc_ = npc;
  levelNpcNeed_ = levelNpcNeed;
  Check();
}

bool LevelLocker::Check() {
  const PlayerChar* character = CharRepository::GetPlayerChar();
  // Nothing is known yet, so buttons, overlay and label stay as they are.
  if (!character) return false;
  std::string missing;
  // With needs of 10 and 3 and levels of 10 and 2, this adds nothing and the NPC test below adds
  // its line, so the row stays locked.
  if (GetLv(*character) < levelNeed_) missing += Texts::GetValue("lock_level", levelNeed_) + "\n";
  if (!npc_.empty() && GetLevelNPC(npc_) < levelNpcNeed_) {
    std::string name = npc_;
    // Turns "rachel" into "Rachel" for the text. The cast matters because std::toupper is
    // undefined for negative char values.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    missing += Texts::GetValue("lock_npc_level", name, std::to_string(levelNpcNeed_));
  }
  const bool open = missing.empty();
  for (auto& button : buttons)
    if (engine::Button* b = button.get()) b->interactable = open;
  // The component sits on the overlay it hides, so being open means its own object is inactive.
  gameObject().setActive(!open);
  if (auto* label = description.get()) label->text = missing;
  return open;
}

void LevelLocker::start() { EventManager::StartListening(EventManager::NPC_LEVEL_UP, this, &LevelLocker::Refresh); }

void LevelLocker::onDestroy() { EventManager::StopListening(EventManager::NPC_LEVEL_UP, this, &LevelLocker::Refresh); }

}  // namespace gloomward
