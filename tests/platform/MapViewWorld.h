#pragma once

#include <chrono>
#include <thread>

#include "LocationWorld.h"
#include "engine/core/Scene.h"
#include "engine/ui/Input.h"
#include "engine/ui/Widgets.h"
#include "platform/location/LocationSettings.h"
#include "platform/location/SimulatedWalker.h"
#include "platform/map/MapView.h"
#include "platform/map/WorldSprite.h"

// A scene with a map view over the whole window, its camera pivot, camera and markers root,
// and a walker standing at the default start.
class MapViewWorld : public LocationWorld {
 protected:
  platform::MapView* view = nullptr;
  engine::GameObject* pivot = nullptr;
  engine::GameObject* camera = nullptr;
  engine::GameObject* markers = nullptr;

  void SetUp() override {
    LocationWorld::SetUp();
    platform::LocationProvider::setCurrent(std::make_unique<platform::SimulatedWalker>(platform::DEFAULT_START));
    engine->scenes().registerScene("Map", [this](engine::Scene& scene) {
      engine::GameObject& canvas = engine::createCanvas(scene);
      engine::GameObject& map = canvas.addChild("map");
      map.rect() = engine::RectTransform::view();
      view = &map.addComponent<platform::MapView>();
      pivot = &scene.createRoot("pivot");
      camera = &pivot->addChild("camera");
      camera->transform().localPosition.y = 30;
      camera->transform().localEulerAngles.x = 40;
      markers = &scene.createRoot("monsters");
      view->cameraPivot = pivot;
      view->camera = camera;
      view->markersRoot = markers;
    });
    engine->scenes().load("Map", engine::LoadMode::Single);
    engine->frame(1.0 / 60);  // the scene is built at the end of the frame
  }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      engine->frame(1.0 / 60);
      platform::LocationProvider::current().update(1.0 / 60);
    }
  }
  // Frames until the view is ready (its ground loads on a thread of its own).
  void untilReady() {
    for (int i = 0; i < 600 && !view->isReady(); ++i) {
      frames();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(view->isReady());
  }
  // A marker with a sprite at a world point.
  engine::GameObject& addMarker(const std::string& name, engine::Vec3 at, float size = 4) {
    engine::GameObject& marker = markers->addChild(name);
    marker.transform().localPosition = at;
    auto& sprite = marker.addComponent<platform::WorldSprite>();
    sprite.picture = "Images/ui/gold";
    sprite.size = size;
    return marker;
  }
};
