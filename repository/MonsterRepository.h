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
  // Stores the catalogue as the loader does (a test's or a benchmark's own catalogue).
  static void StoreMonsters(std::vector<MonsterBattle> list);
  // Throws std::runtime_error "Monsters not loaded." while the list is absent or empty.
  static const std::vector<MonsterBattle>& GetMonsters();
  // A copy of the entry, free to change; throws std::runtime_error
  // "Monsters not found. monsterID={id}" when there is none.
  static MonsterBattle GetMonsterByID(int32_t id);

 private:
  static inline std::vector<MonsterBattle> monsters;
};

}  // namespace gloomward
