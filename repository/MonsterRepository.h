#pragma once

#include <functional>
#include <vector>

#include "model/Monster.h"

namespace gloomward {

// The monster catalogue, loaded once at start-up.
class MonsterRepository {
 public:
  // GET "/monsters"; stores the list, logs its size and calls `done`.
  static void LoadMonsters(std::function<void()> done);
  // Throws std::runtime_error "Monsters not loaded." while the list is absent or empty.
  static const std::vector<MonsterBattle>& GetMonsters();

 private:
  static inline std::vector<MonsterBattle> monsters;
};

}  // namespace gloomward
