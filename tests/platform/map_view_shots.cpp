// The map view alone in a window, over the ground the settings name, with an avatar that walks
// where the location provider says (arrow keys, or location-move) and a few markers, for
// screenshots. A drag turns the view, the wheel zooms. Script commands set the camera and the
// light:
//   map-camera YAW HEIGHT PITCH   degrees, world units, degrees
//   map-light V                   the tint (V, V, V), 0..255
#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Picture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "platform/location/LocationDriver.h"
#include "platform/location/LocationProvider.h"
#include "platform/map/MapSettings.h"
#include "platform/map/MapView.h"
#include "platform/map/WorldSprite.h"

namespace {

// Reads numbers separated by spaces and returns them only if there are exactly as many as asked
// for. "0 30 37.25" with a count of 3 gives three values; a word, a number too many or one too few
// gives nullopt.
std::optional<std::vector<float>> numbers(std::string_view rest, std::size_t count) {
  std::vector<float> values;
  while (!rest.empty()) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    // Spaces at the end leave nothing to parse. Without this stop, from_chars would report an
    // error on the empty rest and "70 " would be refused.
    if (rest.empty()) break;
    float v = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
    if (ec != std::errc{}) return std::nullopt;
    values.push_back(v);
    // Moves on by what from_chars consumed, so the next round starts right behind the number.
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
  }
  if (values.size() != count) return std::nullopt;
  return values;
}

// Looks the view up anew for each command, by the path that buildScene gives it. The result is
// null if the object or its component is missing, and the commands turn that into an error text.
platform::MapView* mapView() {
  auto* map = engine::Engine::current().scenes().topScene()->find("Canvas/map");
  return map ? map->getComponent<platform::MapView>() : nullptr;
}

// One row of the scene's table. inReach only picks the colour of the ring, and offset shifts the
// picture away from the marker's own point.
struct Marker {
  const char* name;
  std::string_view picture;
  engine::Vec3 at;
  float scale;
  const char* label;
  bool inReach;
  engine::Vec3 offset;
};

// Keeps the avatar, and the camera over it, where the player is; drags turn, the wheel zooms.
struct Follow : engine::Component {
  engine::Ref<engine::GameObject> avatar, pivot, camera;
  // The pivot's yaw when the drag began. Each move is measured from the press, so adding it to the
  // current yaw instead would count the same distance again and again.
  float yawAtPress = 0;

  void awake() override {
    auto* view = gameObject().getComponent<platform::MapView>();
    view->onPress = [this](const engine::PointerEvent&) { yawAtPress = pivot->transform().localEulerAngles.y; };
    view->onHold = [this](const engine::PointerEvent& e) {
      // A quarter of a degree per unit: a drag of 100 to the right adds 25 degrees to the yaw.
      pivot->transform().localEulerAngles.y = yawAtPress + (e.position.x - e.pressPosition.x) * 0.25f;
    };
    view->onWheel = [this](float lines) {
      // Ten units of height for each wheel line, held between 17 and 45.
      float height = std::clamp(camera->transform().localPosition.y + lines * 10, 17.f, 45.f);
      camera->transform().localPosition.y = height;
      // The pitch follows the height, so the camera looks flatter as it comes down: 50 degrees at
      // height 45, 26.2 at height 17.
      camera->transform().localEulerAngles.x = (45 - height) * -0.85f + 50;
    };
  }
  void update() override {
    auto* view = gameObject().getComponent<platform::MapView>();
    const auto& at = platform::LocationProvider::current().lastLocation();
    // Before the view is ready or a location is known there is no target to follow, so the avatar
    // stays where it is.
    if (!view->isReady() || !at) return;
    engine::Vec3 target = view->geoToWorld(at->latitude, at->longitude);
    engine::Vec3& p = avatar->transform().localPosition;
    // The share of the remaining way covered in this frame: about 0.067 at 60 frames a second. The
    // cap of 1 makes a frame of a quarter second or longer land on the target, not beyond it.
    float k = std::min(1.f, engine::Clock::current().deltaTime() * 4);
    p = {p.x + (target.x - p.x) * k, 0, p.z + (target.z - p.z) * k};
    pivot->transform().localPosition = p;
    // Asks for the next frame at once while the avatar is still under way. Within 0.01 units it
    // stops asking, so the glide alone does not keep frames coming.
    if (std::abs(target.x - p.x) + std::abs(target.z - p.z) > 0.01f) engine::Engine::current().requestFrameWithin(0);
  }
};

// Builds the canvas with the map, then the camera on its pivot, the avatar and the markers, and
// links them to the view. The camera is a child of the pivot, so turning or moving the pivot
// carries it along.
void buildScene(engine::Scene& scene) {
  engine::GameObject& canvas = engine::createCanvas(scene);
  engine::GameObject& map = canvas.addChild("map");
  map.rect() = engine::RectTransform::view();
  auto& view = map.addComponent<platform::MapView>();
  view.gridDegrees = 0.005f;
  // Points for a script's drags, a third of the way in from either side.
  canvas.addChild("left").rect() = engine::RectTransform::at({0.33f, 0.7f}, {10, 10});
  canvas.addChild("right").rect() = engine::RectTransform::at({0.67f, 0.7f}, {10, 10});

  engine::GameObject& pivot = scene.createRoot("pivot");
  engine::GameObject& camera = pivot.addChild("camera");
  camera.transform().localPosition.y = 30;
  // The same formula as for the wheel, giving 37.25 degrees at height 30, so the first turn of the
  // wheel causes no jump in pitch.
  camera.transform().localEulerAngles.x = (45 - 30) * -0.85f + 50;
  view.cameraPivot = pivot;
  view.camera = camera;

  engine::GameObject& avatar = scene.createRoot("avatar");
  auto& hero = avatar.addComponent<platform::WorldSprite>();
  hero.picture = engine::picture("Images/ui/avatar");
  hero.size = 5;
  hero.ringRadius = 22;
  hero.ringColor = {255, 255, 255, 34};
  view.avatar = avatar;

  // Follow goes on the same object as the map view and after it, because awake looks the view up
  // there. The references may be filled in afterwards, since awake uses them only inside the
  // callbacks.
  auto& follow = map.addComponent<Follow>();
  follow.avatar = avatar;
  follow.pivot = pivot;
  follow.camera = camera;

  engine::GameObject& markers = scene.createRoot("monsters");
  view.markersRoot = markers;
  // The markers lie on both sides of the avatar, near and far. Only the crypt has its picture
  // lifted, by 3.64 units.
  const Marker placed[] = {
      {"orc", engine::picture("monster-imgs/pvp_orc_m"), {9, 0, 12}, 0.6f, "Orc Brute", true, {}},
      {"archer", engine::picture("monster-imgs/pvp_elf_m"), {-14, 0, 6}, 0.6f, "Elf Archer", true, {}},
      {"dwarf", engine::picture("monster-imgs/pvp_dwarf_m"), {30, 0, 34}, 0.6f, "Dwarf King", false, {}},
      {"merchant", engine::picture("Images/ui/gold"), {-26, 0, 30}, 0.75f, "merchant", false, {}},
      {"crypt", engine::picture("Images/ui/golden-key"), {4, 0, -16}, 1, "Crypt", true, {0, 3.64f, 0}},
  };
  for (const Marker& m : placed) {
    engine::GameObject& marker = markers.addChild(m.name);
    marker.transform().localPosition = m.at;
    // The picture is a child, so its scale and offset leave the marker's own position on the
    // ground untouched.
    engine::GameObject& img = marker.addChild("img");
    img.transform().localScale = {m.scale, m.scale, m.scale};
    img.transform().localPosition = m.offset;
    auto& sprite = img.addComponent<platform::WorldSprite>();
    sprite.picture = std::string(m.picture);
    sprite.size = 9;
    sprite.label = m.label;
    sprite.ringRadius = 2.6f;
    sprite.ringColor = m.inReach ? engine::Color{65, 154, 21, 85} : engine::Color{39, 39, 39, 85};
  }
}

// Returns an empty string on success and otherwise the text of the failure. The values are not
// limited to the wheel's range. The yaw set here lasts, because Follow moves only the pivot's
// position, but the next turn of the wheel works out the pitch again.
std::string setCamera(std::string_view rest) {
  auto v = numbers(rest, 3);
  if (!v) return "map-camera expects a yaw, a height and a pitch";
  auto* view = mapView();
  if (!view) return "no map view is open";
  view->cameraPivot->transform().localEulerAngles.y = (*v)[0];
  view->camera->transform().localPosition.y = (*v)[1];
  view->camera->transform().localEulerAngles.x = (*v)[2];
  return {};
}

std::string setLight(std::string_view rest) {
  auto v = numbers(rest, 1);
  // The range is checked before the cast below, since converting a float that does not fit into a
  // byte is undefined. Fractions are cut off: 70.9 becomes 70.
  if (!v || (*v)[0] < 0 || (*v)[0] > 255) return "map-light expects a value from 0 to 255";
  auto* view = mapView();
  if (!view) return "no map view is open";
  auto value = static_cast<std::uint8_t>((*v)[0]);
  view->light = {value, value, value, 255};
  return {};
}

}  // namespace

// Sets everything up before runApplication takes over: the script commands must be known when a
// script uses them, and the scene is registered under the name it is started with. An exception
// ends the program with its message and exit code 1.
int main(int argc, char** argv) {
  try {
    engine::LaunchOptions options = engine::parseLaunchOptions({argv, static_cast<std::size_t>(argc)});
    engine::Engine engine;
    platform::driveLocation(engine);
    // Passed on only when given, so that without the option the choice is left to the setting.
    if (!options.mapData.empty()) platform::setMapDataFromCommandLine(options.mapData);
    engine::ScriptPlayer::addCommand("map-camera", setCamera);
    engine::ScriptPlayer::addCommand("map-light", setLight);
    engine.scenes().registerScene("MapShots", buildScene);
    return engine::runApplication(engine, options, "MapShots");
  } catch (const std::exception& e) {
    std::cerr << "map_view_shots: " << e.what() << std::endl;
    return 1;
  }
}
