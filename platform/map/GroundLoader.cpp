/*
 * Picks the ground to draw, turning a stop or a read error into a returned value so that no
 * std::exception from the reader reaches the caller.
 */
#include "platform/map/GroundLoader.h"

#include <stdexcept>

#include "platform/map/DrawnGround.h"
#include "platform/map/OsmGround.h"

namespace platform {

LoadedGround loadGround(const std::filesystem::path& mapData, const MapProjection& projection,
                        const std::atomic<bool>* stop) {
  if (mapData.empty()) return {std::make_unique<DrawnGround>(), {}};
  try {
    return {readOsmGround(mapData, projection, stop), {}};
  } catch (const GroundLoadStopped&) {
    // Caught ahead of the general case, so a stop does not produce the drawn ground.
    return {nullptr, "stopped"};
  } catch (const std::exception& e) {
    return {std::make_unique<DrawnGround>(), e.what()};
  }
}

}  // namespace platform
