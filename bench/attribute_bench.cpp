// One complete attribute computation of the player: race and level, six worn items, then the
// mount, four passive skills and three relics, all in one interpreter with the eight core
// scripts loaded, as the home screen and the battle set-up do it.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>
#include <vector>

#include "battle/ClientLuaHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "model/GameParams.h"
#include "model/ItemDetails.h"
#include "model/Json.h"
#include "model/Mount.h"
#include "model/PlayerChar.h"
#include "model/Relic.h"
#include "model/Skill.h"
#include "repository/CharRepository.h"
#include "repository/InventoryRepository.h"
#include "repository/ItemRepository.h"
#include "repository/MountRepository.h"
#include "repository/RelicRepository.h"
#include "repository/SkillsRepository.h"
#include "rules/lua/LuaPassiveSkills.h"
#include "services/AttributeService.h"
#include "services/CharService.h"

namespace {

using namespace gloomward;

// The game's own catalogues, as the server serves them.
template <typename T>
std::vector<T> content(const std::string& file) {
  std::ifstream in(std::string(GLOOMWARD_CONTENT_DIR) + "/" + file);
  return Json::parse(in).get<std::vector<T>>();
}

ItemInventory worn(const std::string& id, const std::string& primary, std::vector<std::string> secondary) {
  ItemInventory item;
  item.id = id;
  item.p = primary;
  item.s = std::move(secondary);
  item.lv = 2;
  return item;
}

void loadWorld() {
  // The item catalogue's wire form is the content's entry without its instance fields.
  ItemRepository::StoreItems(content<ItemDetails>("items.json"));
  SkillsRepository::StoreSkills(content<Skill>("skills.json"));
  MountRepository::StoreMounts(content<MountDetails>("mounts.json"));
  RelicRepository::StoreRelics(content<Relic>("relics.json"));

  PlayerChar hero;
  hero.id = "c-1";
  hero.nm = "Aria";
  hero.race = "dwarf";
  hero.img = "dwarf_f";
  hero.exp = 40'000;
  hero.maxLevel = 50;
  hero.mount = "horse";
  for (const Skill& skill : SkillsRepository::GetSkills()) {
    if (skill.tp == "p" && skill.require.empty() && hero.skills.size() < 4) hero.skills.push_back({skill.id, 1});
  }
  for (const Relic& relic : RelicRepository::relics()) {
    if (!relic.effect.empty() && relic.require.empty() && hero.relics.size() < 3) hero.relics.push_back(relic.id);
  }
  GameParams params;
  params.timePerEnergyMinutes = 5;
  params.timePerTicketMinutes = 30;
  CharService::StorePlayerChar(std::move(hero), params);

  Inventory inventory;
  const auto& items = ItemRepository::GetItems();
  int taken = 0;
  for (const ItemDetails& item : items) {
    const std::string& type = item.type.front();
    if (taken < 6 &&
        (type == "arm" || type == "hel" || type == "boo" || type == "pan" || type == "glo" || type == "bel")) {
      if (std::ranges::any_of(inventory.body, [&type](const Slot& s) { return s.i == type; })) continue;
      inventory.body.push_back({type, worn(item.id, "def-" + std::to_string(4 + taken), {"hp-3", "cri-1"})});
      ++taken;
    }
  }
  InventoryRepository::StoreInventory(std::move(inventory));
}

void BM_PlayerAttributes(benchmark::State& state) {
  engine::Log::setEcho(false);
  engine::Engine engine;
  ClientLuaHost::Install();
  loadWorld();
  for (auto _ : state) benchmark::DoNotOptimize(AttributeService::GetPlayerCharAttr());
}
BENCHMARK(BM_PlayerAttributes)->Unit(benchmark::kMicrosecond);

// What the interpreter of a computation costs before any effect runs.
void BM_FreshInterpreter(benchmark::State& state) {
  engine::Log::setEcho(false);
  engine::Engine engine;
  ClientLuaHost::Install();
  Attr attr{25, 21, 20, 14};
  for (auto _ : state) {
    LuaPassiveSkills passives(attr);
    benchmark::DoNotOptimize(&passives);
  }
}
BENCHMARK(BM_FreshInterpreter)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
