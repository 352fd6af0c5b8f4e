#pragma once

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gloomward {

// Keeps the quadrants the map holds, by quadrant id, for the life of the process; scenes come
// and go but the registry is cleared only on purpose (a new start-up road, a logout).
class RespawOrchestrator {
 public:
  static void AddQuadrant(const std::string& id, engine::GameObject& quadrant);
  static bool HasQuadrant(const std::string& id);
  static std::size_t QuadrantCount() { return quadrants_.size(); }
  // Destroys every quadrant object still alive and forgets them all.
  static void DestroyAllQuadrants();

 private:
  static inline std::map<std::string, engine::Ref<engine::GameObject>> quadrants_;
};

}  // namespace gloomward
