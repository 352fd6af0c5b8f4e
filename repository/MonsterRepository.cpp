#include "repository/MonsterRepository.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "net/Repository.h"

namespace gloomward {

void MonsterRepository::LoadMonsters(std::function<void()> done) {
  Repository<MonsterBattle>().GetList("/monsters", [done = std::move(done)](std::vector<MonsterBattle> list) {
    monsters = std::move(list);
    engine::Log::info("Monsters Loaded. count=" + std::to_string(monsters.size()));
    if (done) done();
  });
}

const std::vector<MonsterBattle>& MonsterRepository::GetMonsters() {
  if (monsters.empty()) throw std::runtime_error("Monsters not loaded.");
  return monsters;
}

}  // namespace gloomward
