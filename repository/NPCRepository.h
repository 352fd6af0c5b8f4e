#pragma once

#include <functional>
#include <vector>

#include "model/NPCLevel.h"

namespace gloomward {

// What each NPC level-up costs, loaded once at start-up and held for the whole run.
class NPCRepository {
 public:
  // GET "/npc"; keeps the list and calls `done`.
  static void LoadNPCImprovementDetails(std::function<void()> done);
  // One entry per NPC, as the server sent them; empty before loading.
  static const std::vector<NPCImprovement>& GetNPCImprovementDetails();

 private:
  static inline std::vector<NPCImprovement> improvements;
};

}  // namespace gloomward
