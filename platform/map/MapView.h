#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Widget.h"
#include "platform/map/GroundLoader.h"
#include "platform/map/MapProjection.h"

namespace platform {

class GroundBrush;
class MapCamera;

// The map: ground, faint quadrant grid, rings and upright sprites, seen through a perspective
// camera that hangs over `cameraPivot`. Put it on an object laid out with RectTransform::view().
//
// Origin: the first location LocationProvider::current() reports after the view starts (or
// the provider's last known location at start). The view is ready once it has an origin and
// its ground is loaded; onReady listeners are called once, at that moment.
//
// Ground: the OpenStreetMap extract `mapData` (empty: the file MAP_DATA_SETTING names, see
// MapSettings.h); without one, or when it cannot be read, a drawn ground of its own.
class MapView : public engine::Widget {
 public:
  MapView();
  ~MapView() override;

  MapProjection& projection() { return projection_; }
  const MapProjection& projection() const { return projection_; }
  engine::Vec3 geoToWorld(double lat, double lon) const { return projection_.geoToWorld(lat, lon); }

  // Calls `listener` once when the view becomes ready (in a later frame when it already is).
  // Returns an id for removeReadyListener.
  int onReady(std::function<void()> listener);
  void removeReadyListener(int id);
  bool isReady() const { return ready_; }

  // Read each draw. The pivot's localPosition x/z is the world point the camera hangs over
  // (normally the avatar) and its localEulerAngles.y the yaw in degrees: 0 north up, positive
  // turns the view clockwise as seen from above. The camera's localPosition.y is its height
  // above the ground in world units and its localEulerAngles.x the pitch, the angle in
  // degrees between the view direction and the horizon (higher: more steeply down). Missing
  // objects read as the pivot at the origin, yaw 0, height 30, pitch 40.
  engine::Ref<engine::GameObject> cameraPivot;
  engine::Ref<engine::GameObject> camera;

  // Every active descendant of `markersRoot`, and `avatar` with its active descendants,
  // carrying a WorldSprite is drawn, far to near. Its place is the sum of the local positions
  // from its object up to the scene's root (markers sit under identity parents, a picture on
  // an "img" child is shifted from its marker); its scale the product of the local scales.
  engine::Ref<engine::GameObject> markersRoot;
  engine::Ref<engine::GameObject> avatar;

  // Lines every gridDegrees of latitude and longitude, drawn faintly; 0: no grid.
  float gridDegrees = 0;
  // Tint of the ground and the sprites (day and night); labels dim no lower than 190.
  engine::Color light{255, 255, 255, 255};
  // The extract to draw (.osm or .osm.pbf), read on a thread of its own once the origin is known.
  std::filesystem::path mapData;

  // A tap (press and release within the engine's drag threshold) on a sprite's picture, or
  // within 44 pixels' width of its centre for a small one, reaches the WorldTapTarget on the
  // sprite's object or its nearest ancestor with one, of the sprite nearest the camera.
  //
  // Every press, drag step and release on the view is reported, a press on a sprite included.
  std::function<void(const engine::PointerEvent&)> onPress, onHold, onRelease;
  // The mouse wheel, in lines (positive: away from the player). Not named onScroll, which is
  // the widget's own hook.
  std::function<void(float lines)> onWheel;

  // Canvas units, as pointers are. A point behind the camera maps far outside the view.
  engine::Vec2 worldToScreen(engine::Vec3 world) const;
  // Where the ray through a canvas point meets the ground; nullopt above the horizon.
  std::optional<engine::Vec3> screenToGround(engine::Vec2 point) const;
  // Where the pivot is drawn: the view's centre, a little below the middle.
  engine::Vec2 pivotScreenPosition() const;

  void start() override;
  void update() override;
  void onDestroy() override;

  void draw(engine::Painter& painter) const override;
  bool blocksPointer() const override { return true; }
  const char* kind() const override { return "MapView"; }
  std::string describe() const override;
  bool acceptsPointer() const override { return true; }
  void onPointerDown(const engine::PointerEvent& event) override;
  void onPointerUp(const engine::PointerEvent& event) override;
  bool acceptsDrag() const override { return true; }
  void onDrag(const engine::PointerEvent& event) override;
  bool acceptsScroll() const override { return true; }
  void onScroll(float lines) override;

 private:
  struct Placed;
  MapCamera currentCamera() const;
  std::vector<Placed> placedSprites(const MapCamera& camera) const;
  void drawGrid(GroundBrush& brush) const;
  void drawSprites(engine::Painter& painter, const MapCamera& camera) const;
  void tapAt(engine::Vec2 point);

  MapProjection projection_;
  std::unique_ptr<Ground> ground_;
  std::future<LoadedGround> loading_;
  std::shared_ptr<std::atomic<bool>> stopLoading_ = std::make_shared<std::atomic<bool>>(false);
  bool ready_ = false;
  std::map<int, std::function<void()>> readyListeners_;
  int nextReadyListener_ = 1;
};

}  // namespace platform
