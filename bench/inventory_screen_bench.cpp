// Opening the inventory screen with every slot full: the scene is built, the 13 body cells and
// 72 numbered cells are made with an item view each, and the first frame is laid out and its
// draw lists built (headless, no GPU).
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>
#include <vector>

#include "components/PanelCharInfo.h"
#include "components/dragdrop/DragAndDropItem.h"
#include "components/dragdrop/DragAndDropUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "model/Json.h"
#include "repository/CharRepository.h"
#include "repository/InventoryRepository.h"
#include "repository/ItemRepository.h"
#include "rules/BodySlots.h"
#include "scenes/inventory/InventoryScene.h"
#include "ui/MultilanguageRepository.h"
#include "ui/UiTemplates.h"

namespace {

using namespace gloomward;

std::vector<ItemDetails> shippedItems() {
  std::ifstream in(std::string(GLOOMWARD_CONTENT_DIR) + "/items.json");
  return Json::parse(in).get<std::vector<ItemDetails>>();
}

ItemInventory instance(const ItemDetails& details) {
  ItemInventory item;
  item.id = details.id;
  item.p = "dmg-12";
  item.s = {"cri-3", "hp-5"};
  item.price = 20;
  item.count = details.groupable ? 7 : 1;
  return item;
}

// Every body slot worn (a fitting item each) and all 72 numbered slots taken, of every kind.
Inventory fullInventory(const std::vector<ItemDetails>& items) {
  Inventory inventory;
  for (std::string_view code : BODY_SLOTS) {
    const std::string wanted = IsHandCode(code) ? "swo" : IsRingCode(code) ? "rin" : std::string(code);
    for (const ItemDetails& details : items)
      if (details.type.front() == wanted) {
        inventory.body.push_back({std::string(code), instance(details)});
        break;
      }
  }
  for (int n = 0; n < 72; ++n)
    inventory.slots.push_back({std::to_string(n), instance(items[static_cast<size_t>(n) % items.size()])});
  return inventory;
}

void BM_OpenFullInventory(benchmark::State& state) {
  engine::Log::setEcho(false);
  engine::Engine engine;
  engine::Renderer renderer;
  MultilanguageRepository::LoadXML();
  registerUiTemplates(engine.templates());
  registerCharPanelTemplates(engine.templates());
  registerDragAndDropTemplates(engine.templates());
  engine.scenes().registerScene("Inventory", buildInventoryScene);
  engine.scenes().registerScene("Empty", [](engine::Scene&) {});
  const std::vector<ItemDetails> items = shippedItems();
  ItemRepository::StoreItems(items);
  PlayerChar hero;
  hero.id = "c-1";
  hero.nm = "Aria";
  hero.race = "human";
  hero.img = "human_f";
  hero.maxEnergy = 20;
  hero.ene = 12;
  hero.shop.slot = 9;
  CharRepository::StorePlayerChar(hero);
  InventoryRepository::StoreInventory(fullInventory(items));

  size_t views = 0;
  for (auto _ : state) {
    engine.scenes().load("Inventory", engine::LoadMode::Single);
    engine.frame(1.0 / 60);  // the load
    engine.frame(1.0 / 60);  // the first frame: cells and item views made, laid out
    renderer.build(engine, 1.0f / 60);
    benchmark::DoNotOptimize(renderer.vertexCount());
    state.PauseTiming();
    views = engine.scenes().topScene()->findRoot("Canvas")->getComponentsInChildren<DragAndDropItem>(true).size();
    engine.scenes().load("Empty", engine::LoadMode::Single);
    engine.frame(1.0 / 60);
    state.ResumeTiming();
  }
  state.counters["vertices"] = renderer.vertexCount();
  state.counters["itemViews"] = static_cast<double>(views);  // 13 worn and 72 numbered
}

}  // namespace

BENCHMARK(BM_OpenFullInventory)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
