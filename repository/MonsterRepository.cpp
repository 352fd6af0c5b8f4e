/*
 * Stores the monster list from one GET and serves it whole or by id. Before loading, GetMonsters
 * refuses the empty list, while GetMonsterByID scans it and reports the id as not found.
 */
#include "repository/MonsterRepository.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "net/Repository.h"

namespace gloomward {

void MonsterRepository::LoadMonsters(std::function<void()> done) {
  Repository<MonsterBattle>().GetList("/monsters", [done = std::move(done)](std::vector<MonsterBattle> list) {
    StoreMonsters(std::move(list));
    if (done) done();
  });
}

void MonsterRepository::StoreMonsters(std::vector<MonsterBattle> list) {
  monsters = std::move(list);
  engine::Log::info("Monsters Loaded. count=" + std::to_string(monsters.size()));
}

const std::vector<MonsterBattle>& MonsterRepository::GetMonsters() {
  // The list is a plain vector, so an empty answer cannot be told from no answer.
  if (monsters.empty()) throw std::runtime_error("Monsters not loaded.");
  return monsters;
}

MonsterBattle MonsterRepository::GetMonsterByID(int32_t id) {
  for (const MonsterBattle& monster : monsters)
    if (monster.id == id) return monster;
  throw std::runtime_error("Monsters not found. monsterID=" + std::to_string(id));
}

}  // namespace gloomward
