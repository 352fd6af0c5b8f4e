#include "map/RespawOrchestrator.h"

namespace gloomward {

void RespawOrchestrator::AddQuadrant(const std::string& id, engine::GameObject& quadrant) {
  quadrants_[id] = &quadrant;
}

bool RespawOrchestrator::HasQuadrant(const std::string& id) {
  auto it = quadrants_.find(id);
  return it != quadrants_.end() && it->second;
}

void RespawOrchestrator::DestroyAllQuadrants() {
  for (auto& [id, quadrant] : quadrants_)
    if (engine::GameObject* object = quadrant.get()) object->destroy();
  quadrants_.clear();
}

}  // namespace gloomward
