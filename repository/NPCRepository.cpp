/*
 * Holds the NPC improvements that one GET brings; the list is in place before `done` runs, so
 * `done` may read it.
 */
#include "repository/NPCRepository.h"

#include <utility>

#include "net/Repository.h"

namespace gloomward {

void NPCRepository::LoadNPCImprovementDetails(std::function<void()> done) {
  Repository<NPCImprovement>().GetList("/npc", [done = std::move(done)](std::vector<NPCImprovement> list) {
    improvements = std::move(list);
    if (done) done();
  });
}

const std::vector<NPCImprovement>& NPCRepository::GetNPCImprovementDetails() { return improvements; }

}  // namespace gloomward
