/*
 * Gives the map tests a running home map without a server. MapScreen registers the templates and
 * scenes on an engine it is given, loads "Home" and points the shared map clock at its own nowMs.
 * MapWorld owns the engine and a MapScreen, collects log lines and stores a small monster
 * catalogue; its static helpers build records to feed the map. Both change process-wide state, so
 * the destructors unhook what would otherwise call into a dead object.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "map/MapClock.h"
#include "map/MapService.h"
#include "map/RespawOrchestrator.h"
#include "model/Monster.h"
#include "model/Quadrant.h"
#include "platform/map/MapView.h"
#include "repository/MonsterRepository.h"
#include "ui/MultilanguageRepository.h"
#include "ui/UiTemplates.h"

// The home map's parts on `engine`: the interface and map templates, a scene "Home" holding a
// map view whose origin is near the corner 10x20 and a markers root, the screens a marker
// opens, and a map clock the test moves.
struct MapScreen {
  static constexpr double ORIGIN_LAT = 10.005;
  static constexpr double ORIGIN_LON = 20.005;

  engine::Engine& engine;
  int64_t nowMs = 1'000'000;
  // Null until the "Home" builder below has run.
  platform::MapView* view = nullptr;

  explicit MapScreen(engine::Engine& e) : engine(e) {
    // The clock calls back into this object, so a test moves map time by writing nowMs; the
    // destructor must drop the callback.
    gloomward::MapClock::setSource([this] { return nowMs; });
    gloomward::MultilanguageRepository::LoadXML();
    gloomward::registerUiTemplates(engine.templates());
    gloomward::MapService::RegisterTemplates(engine.templates());
    engine.scenes().registerScene("Home", [this](engine::Scene& scene) {
      engine::GameObject& canvas = engine::createCanvas(scene);
      engine::GameObject& map = canvas.addChild("map");
      map.rect() = engine::RectTransform::view();
      view = &map.addComponent<platform::MapView>();
      view->projection().setOrigin(ORIGIN_LAT, ORIGIN_LON);
      view->markersRoot = &scene.createRoot("monsters");
    });
    // These screens hold just a canvas: enough for a test to see by name which one was opened.
    for (const char* name : {"Pre-Battle", "Merchant", "Blacksmith", "Jeweler", "Dungeon"})
      engine.scenes().registerScene(name, [](engine::Scene& scene) { engine::createCanvas(scene); });
    engine.scenes().load("Home", engine::LoadMode::Single);
    engine.frame(1.0 / 60);
    // Comes after the load and a frame, because view is assigned inside the scene's builder.
    gloomward::RespawOrchestrator::map = view;
  }
  ~MapScreen() {
    gloomward::RespawOrchestrator::DestroyAllQuadrants();
    gloomward::MapClock::setSource(nullptr);
  }
  // The clock's and the scene's lambdas hold this, so a copy would leave them working on the first
  // object.
  MapScreen(const MapScreen&) = delete;
  MapScreen& operator=(const MapScreen&) = delete;

  // Markers alive under the markers root.
  int markerCount() const {
    int n = 0;
    // A child can still be listed after its destroy was requested, so those are counted as gone.
    for (const auto& child : view->markersRoot->children()) n += child->destroyRequested() ? 0 : 1;
    return n;
  }
};

// A map screen without a server, with a catalogue of two kinds (power 50 and 500).
struct MapWorld {
  static constexpr double ORIGIN_LAT = MapScreen::ORIGIN_LAT;
  static constexpr double ORIGIN_LON = MapScreen::ORIGIN_LON;
  static constexpr int32_t WEAK = 1;    // power 50: any level sees it
  static constexpr int32_t STRONG = 2;  // power 500: hidden below level 8

  // The order of the members matters: lines exists before the sink that writes to it, engine
  // before the screen built on it, and screen before nowMs and view, which are taken from it.
  testsupport::QuietLog quiet;
  engine::Engine engine{engine::EngineConfig{engine::Resources::defaultRoot(), {1080, 1920}}};
  std::vector<std::string> lines;
  int sink = engine::Log::addSink([this](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
  MapScreen screen{engine};
  // A reference, so writing it moves the clock that the map reads.
  int64_t& nowMs = screen.nowMs;
  platform::MapView* view = screen.view;

  MapWorld() {
    gloomward::MonsterRepository::StoreMonsters(
        {kind(WEAK, "Giant Rat", "rat", 50), kind(STRONG, "Lich", "lich", 500)});
  }
  // Runs before the members are destroyed, so no log line reaches a dead vector.
  ~MapWorld() { engine::Log::removeSink(sink); }

  static gloomward::MonsterBattle kind(int32_t id, std::string name, std::string img, int32_t power) {
    gloomward::MonsterBattle m;
    m.id = id;
    m.name = std::move(name);
    m.img = std::move(img);
    m.power = power;
    return m;
  }
  static gloomward::Monster monster(std::string hash, int32_t kind = WEAK, double line = 1, double column = 1,
                                    int64_t lifetimeMs = 60'000, std::string offset = "0|0") {
    gloomward::Monster m;
    m.id = std::move(hash);
    m.monster = kind;
    m.offset = std::move(offset);
    m.lifetime = lifetimeMs;
    m.line = line;
    m.column = column;
    return m;
  }
  static gloomward::NPC place(std::string name, std::string id, int64_t sequence, std::string icon = "",
                              int64_t lifetimeMs = 600'000) {
    gloomward::NPC n;
    n.name = std::move(name);
    n.id = std::move(id);
    // Reads n.name rather than name, which has been moved from by now. An empty icon falls back to
    // the place's name.
    n.icon = icon.empty() ? n.name : std::move(icon);
    n.sequence = sequence;
    n.lifetime = lifetimeMs;
    n.line = 2;
    n.column = 3;
    n.offset = "0|0";
    return n;
  }

  // Advances engine time only; nowMs stays where the test left it.
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  // Searches every line since the world was built, as nothing here empties lines.
  bool logged(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};
