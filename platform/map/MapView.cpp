/*
 * Draws the ground and its upright sprites through a camera built afresh from scene objects, and
 * hands taps to the sprites' targets. update() waits for a location, fixes the projection's
 * origin, starts the load on another thread and polls it, then keeps the ground and calls the
 * listeners. draw() paints from back to front: sky, ground, grid, haze, rings and shadows, then
 * pictures with their labels. Drawing and tapping both take their sprites from placedSprites(), so
 * a tap is tested against rectangles worked out just as the painted ones are.
 */
#include "platform/map/MapView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Input.h"
#include "engine/ui/Painter.h"
#include "platform/location/LocationProvider.h"
#include "platform/map/GroundBrush.h"
#include "platform/map/GroundShapes.h"
#include "platform/map/MapCamera.h"
#include "platform/map/MapSettings.h"
#include "platform/map/WorldSprite.h"
#include "platform/map/WorldTapTarget.h"

namespace platform {
namespace {

// Lines of the grid beyond this many are too dense to mean anything at this height.
constexpr int MAX_GRID_LINES = 120;

const engine::Color SKY_TOP{120, 150, 185, 255};
const engine::Color HAZE{196, 206, 212, 255};
const engine::Color GRID{40, 40, 60, 56};
const engine::Color SHADOW{0, 0, 0, 60};
const engine::Color EDGE{20, 16, 12, 210};
const engine::Color LABEL{255, 246, 222, 255};
constexpr std::uint8_t MIN_LABEL_LIGHT = 190;
constexpr float MIN_TAP = 88;  // canvas units: 44 pixels on the phone
// Directions of the dark edge drawn behind pictures and labels.
constexpr std::pair<float, float> OUTLINE[] = {{-1, 0},        {1, 0},        {0, -1},       {0, 1},
                                               {-0.7f, -0.7f}, {0.7f, -0.7f}, {-0.7f, 0.7f}, {0.7f, 0.7f}};

// Only local positions are added up, so a parent's scale or rotation does not move its children: x
// 2 under a parent at x 10 with scale 3 gives 12, not 16.
engine::Vec3 placeOf(const engine::GameObject& object, float& scale) {
  engine::Vec3 at;
  scale = 1;
  for (const engine::GameObject* o = &object; o; o = o->parent()) {
    const engine::Transform& t = o->transform();
    at = {at.x + t.localPosition.x, at.y + t.localPosition.y, at.z + t.localPosition.z};
    scale *= t.localScale.y;
  }
  return at;
}

}  // namespace

// One sprite worked out for one camera. The raw pointers are good only while the scene stands
// still, so the list lives within a single call.
struct MapView::Placed {
  const WorldSprite* sprite;
  engine::GameObject* object;
  engine::Vec3 ground;   // the object's point on the ground
  engine::Rect picture;  // where the picture is drawn, canvas units
  float depth;
};

MapView::MapView() = default;
MapView::~MapView() = default;

int MapView::onReady(std::function<void()> listener) {
  int id = nextReadyListener_++;
  readyListeners_.emplace(id, std::move(listener));
  return id;
}

void MapView::removeReadyListener(int id) { readyListeners_.erase(id); }

void MapView::start() {
  if (mapData.empty()) mapData = mapDataSetting();
}

void MapView::update() {
  if (!projection_.hasOrigin()) {
    // The first location reported, or the last one known when the view started.
    if (const auto& at = LocationProvider::current().lastLocation()) {
      projection_.setOrigin(at->latitude, at->longitude);
      // The origin must be set first, as the task takes a copy of the projection. It also shares
      // ownership of the stop flag and reads nothing of this view. std::launch::async matters: a
      // deferred task would never report ready to wait_for(), and the map would stay loading.
      loading_ = std::async(std::launch::async, [path = mapData, projection = projection_, stop = stopLoading_] {
        return loadGround(path, projection, stop.get());
      });
    }
  }
  if (loading_.valid()) {
    if (loading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      engine::Engine::current().requestFrameWithin(0.05);
      return;
    }
    // get() leaves the future invalid, so this part runs once per load. The ground is dereferenced
    // below, so the loader has to supply one even along with a problem.
    LoadedGround loaded = loading_.get();
    if (!loaded.problem.empty())
      engine::Log::error("Map data " + mapData.string() + " not used: " + loaded.problem +
                         "; the drawn ground is shown instead");
    ground_ = std::move(loaded.ground);
    ready_ = true;
    engine::Log::info("Map ready: " + ground_->describe());
  }
  if (ready_ && !readyListeners_.empty()) {
    // Moved out before the calls, so a listener may add or remove listeners without upsetting the
    // loop; one added meanwhile is called in the next update().
    auto listeners = std::move(readyListeners_);
    readyListeners_.clear();
    for (auto& [id, listener] : listeners) listener();
  }
}

void MapView::onDestroy() {
  // A load still running gives up soon, so leaving the map does not wait out a city.
  stopLoading_->store(true);
  if (loading_.valid()) loading_.wait();
}

MapCamera MapView::currentCamera() const {
  engine::Vec3 pivot;
  float yaw = 0, height = 30, pitch = 40;
  if (engine::GameObject* p = cameraPivot.get()) {
    pivot = p->transform().localPosition;
    yaw = p->transform().localEulerAngles.y;
  }
  if (engine::GameObject* c = camera.get()) {
    height = c->transform().localPosition.y;
    pitch = c->transform().localEulerAngles.x;
  }
  // The pivot's y is dropped, as the camera's height counts from the ground at y 0.
  return MapCamera({pivot.x, 0, pivot.z}, yaw, height, pitch, gameObject().worldRect());
}

engine::Vec2 MapView::worldToScreen(engine::Vec3 world) const { return currentCamera().worldToScreen(world); }

std::optional<engine::Vec3> MapView::screenToGround(engine::Vec2 point) const {
  return currentCamera().screenToGround(point);
}

engine::Vec2 MapView::pivotScreenPosition() const { return currentCamera().pivotScreen(); }

std::string MapView::describe() const {
  if (!ready_) return "loading";
  return ground_->describe();
}

std::vector<MapView::Placed> MapView::placedSprites(const MapCamera& camera) const {
  std::vector<WorldSprite*> sprites;
  for (const engine::Ref<engine::GameObject>& root : {markersRoot, avatar})
    if (engine::GameObject* r = root.get()) {
      auto found = r->getComponentsInChildren<WorldSprite>();
      sprites.insert(sprites.end(), found.begin(), found.end());
    }
  std::vector<Placed> placed;
  for (WorldSprite* sprite : sprites) {
    engine::GameObject& object = sprite->gameObject();
    float scale = 1;
    engine::Vec3 at = placeOf(object, scale);
    engine::Vec3 ground{at.x, 0, at.z};
    engine::Vec3 foot{at.x + sprite->offset.x, at.y + sprite->offset.y, at.z + sprite->offset.z};
    CameraPoint c = camera.toCamera(foot);
    // toScreen() divides by the depth, so a foot too near or behind the camera has to go before
    // that.
    if (c.z < MapCamera::NEAR_DEPTH) continue;
    engine::Vec2 base = camera.toScreen(c);
    // Canvas units per world unit at this depth: with a focal length of 1000 and depth 50 it is
    // 20, so a sprite of size 3 and scale 1 is 60 high.
    float perUnit = 1 / camera.unitsPerCanvasUnit(c.z);
    float height = sprite->size * scale * perUnit;
    engine::Rect picture{base.x - height / 2, base.y - height, height, height};
    // Off the view, ring and all (the game may keep thousands of markers).
    float reach = std::max(sprite->ringRadius * perUnit, height) + height;
    const engine::Rect& v = camera.view();
    // With a height of 60 and no ring, reach is 120: the sprite goes once its foot is more than
    // 120 left of the view, or 180 below it, since the picture stands above the foot.
    if (base.x + reach < v.x || base.x - reach > v.x + v.w || base.y + reach < v.y ||
        base.y - reach - height > v.y + v.h)
      continue;
    placed.push_back({sprite, &object, ground, picture, c.z});
  }
  // Far to near for painting; tapAt() walks the list backwards. The sort is stable, so sprites of
  // equal depth keep the order in which they were collected.
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.depth > b.depth; });
  return placed;
}

void MapView::draw(engine::Painter& painter) const {
  const engine::Rect& view = gameObject().worldRect();
  MapCamera cam = currentCamera();
  painter.pushClip(view);
  float horizon = std::clamp(cam.horizonY(), view.y, view.y + view.h);
  if (horizon > view.y) painter.fillGradient({view.x, view.y, view.w, horizon - view.y}, SKY_TOP * light, HAZE * light);
  GroundBrush brush(painter, cam, light);
  if (ground_)
    ground_->draw(brush);
  else
    painter.fillRect({view.x, horizon, view.w, view.y + view.h - horizon}, HAZE * light);
  drawGrid(brush);
  // The far edge of what is drawn melts into the haze.
  float far = std::clamp(cam.groundDepthY(MapCamera::FAR_DEPTH * 0.7f), view.y, view.y + view.h);
  // The fade runs from full haze at the horizon to none at depth 196 (0.7 of 280). It comes after
  // the grid and before the sprites, so the sprites stay clear of it.
  if (far > horizon)
    painter.fillGradient({view.x, horizon, view.w, far - horizon}, HAZE * light, (HAZE * light).withAlpha(0));
  drawSprites(painter, cam);
  painter.popClip();
}

void MapView::drawGrid(GroundBrush& brush) const {
  if (gridDegrees <= 0 || !projection_.hasOrigin()) return;
  engine::Rect box = brush.camera().groundBounds(MapCamera::FAR_DEPTH);
  Location a = projection_.worldToGeo(box.x, box.y);
  Location b = projection_.worldToGeo(box.x + box.w, box.y + box.h);
  double step = gridDegrees;
  // Rounded outwards to whole steps: with step 0.01, latitudes 52.513 to 52.524 give indices 5251
  // to 5253. Multiplying an index by the step avoids the error that repeated adding would pile up.
  long lat0 = std::lround(std::floor(a.latitude / step)), lat1 = std::lround(std::ceil(b.latitude / step));
  long lon0 = std::lround(std::floor(a.longitude / step)), lon1 = std::lround(std::ceil(b.longitude / step));
  if (lat1 - lat0 + lon1 - lon0 > MAX_GRID_LINES) return;
  for (long i = lat0; i <= lat1; ++i) {
    // In this projection z depends on latitude alone and x on longitude alone, so two points make
    // a whole line and either longitude would do.
    float z = projection_.geoToWorld(i * step, a.longitude).z;
    GroundPoint line[] = {{box.x, z}, {box.x + box.w, z}};
    brush.line(line, GRID, 2.5f);
  }
  for (long i = lon0; i <= lon1; ++i) {
    float x = projection_.geoToWorld(a.latitude, i * step).x;
    GroundPoint line[] = {{x, box.y}, {x, box.y + box.h}};
    brush.line(line, GRID, 2.5f);
  }
}

void MapView::drawSprites(engine::Painter& painter, const MapCamera& cam) const {
  std::vector<Placed> placed = placedSprites(cam);
  GroundBrush brush(painter, cam, light);
  // Rings and shadows lie on the ground, under every picture.
  std::vector<GroundPoint> disc;
  for (const Placed& p : placed) {
    if (float r = p.sprite->ringRadius; r > 0) {
      constexpr int RING_POINTS = 48;
      std::vector<GroundPoint> rim(RING_POINTS + 1);
      for (int i = 0; i <= RING_POINTS; ++i) {
        float a = 2 * std::numbers::pi_v<float> * i / RING_POINTS;
        rim[i] = {p.ground.x + r * std::cos(a), p.ground.z + r * std::sin(a)};
      }
      disc.clear();
      appendDisc({p.ground.x, p.ground.z}, r, RING_POINTS, disc);
      brush.triangles(disc, p.sprite->ringColor);
      // The rim is more solid than the disc: alpha 60 becomes 160, while 120 would give 280 and is
      // capped at 255.
      brush.line(rim, p.sprite->ringColor.withAlpha(std::min(255, p.sprite->ringColor.a * 2 + 40)), 4);
    }
    if (p.sprite->picture.empty()) continue;
    disc.clear();
    // Turns the canvas height back into world units, as the disc lies on the ground: a sprite 3
    // units high gets a radius of 0.84.
    float shadow = p.picture.h * cam.unitsPerCanvasUnit(p.depth) * 0.28f;
    appendDisc({p.ground.x, p.ground.z}, shadow, 16, disc);
    brush.triangles(disc, SHADOW);
  }
  // Names dim with the night, but stay readable.
  auto floor = [](std::uint8_t v) { return std::max<std::uint8_t>(v, MIN_LABEL_LIGHT); };
  engine::Color labelLight{floor(light.r), floor(light.g), floor(light.b), light.a};
  // Picture and label are painted together for each sprite, so a nearer picture covers the label
  // of a farther one.
  for (const Placed& p : placed) {
    if (!p.sprite->picture.empty()) {
      // A dark edge around the picture, so a green monster stands out on a green park.
      float edge = std::clamp(p.picture.h * 0.035f, 2.f, 6.f);
      // The shifted dark copies go first and the picture covers their middle. Diagonals use 0.7
      // because a step of (0.7, 0.7) is 0.99 long, about as long as the straight ones.
      for (auto [dx, dy] : OUTLINE)
        painter.picture({p.picture.x + dx * edge, p.picture.y + dy * edge, p.picture.w, p.picture.h}, p.sprite->picture,
                        EDGE);
      painter.picture(p.picture, p.sprite->picture, light);
    }
    if (p.sprite->label.empty()) continue;
    engine::TextStyle style;
    style.size = std::clamp(p.picture.h * 0.3f, 30.f, 44.f);
    style.bold = true;
    style.wrap = false;
    style.shadow = false;
    float width = std::max(p.picture.w * 3, style.size * 10);
    engine::Rect area{p.picture.center().x - width / 2, p.picture.y + p.picture.h, width, style.size * 1.3f};
    std::vector<engine::TextRun> dark{{p.sprite->label, EDGE}};
    for (auto [dx, dy] : OUTLINE) painter.text({area.x + dx * 2.5f, area.y + dy * 2.5f, area.w, area.h}, dark, style);
    painter.text(area, {{p.sprite->label, LABEL * labelLight}}, style);
  }
}

void MapView::onPointerDown(const engine::PointerEvent& event) {
  if (onPress) onPress(event);
}

void MapView::onDrag(const engine::PointerEvent& event) {
  if (onHold) onHold(event);
}

void MapView::onPointerUp(const engine::PointerEvent& event) {
  if (onRelease) onRelease(event);
  engine::Vec2 moved = event.position - event.pressPosition;
  if (std::hypot(moved.x, moved.y) < engine::Input::DRAG_THRESHOLD) tapAt(event.position);
}

void MapView::onScroll(float lines) {
  if (onWheel) onWheel(lines);
}

void MapView::tapAt(engine::Vec2 point) {
  std::vector<Placed> placed = placedSprites(currentCamera());
  // Nearest first: the last drawn is on top.
  for (auto p = placed.rbegin(); p != placed.rend(); ++p) {
    // A far, small picture is still a finger's width to hit.
    float w = std::max(p->picture.w, MIN_TAP), h = std::max(p->picture.h, MIN_TAP);
    engine::Vec2 c = p->picture.center();
    if (!engine::Rect{c.x - w / 2, c.y - h / 2, w, h}.contains(point)) continue;
    // A sprite with no target on itself or above it does not swallow the tap; the search goes on
    // to the one behind.
    if (auto* target = p->object->getComponentInParent<WorldTapTarget>()) {
      target->onWorldTap();
      return;
    }
  }
}

}  // namespace platform
