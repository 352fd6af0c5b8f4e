#include "platform/map/GroundLoader.h"

#include <stdexcept>

#include "platform/map/DrawnGround.h"
#include "platform/map/OsmGround.h"

namespace platform {

LoadedGround loadGround(const std::filesystem::path& mapData, const MapProjection& projection) {
  if (mapData.empty()) return {std::make_unique<DrawnGround>(), {}};
  try {
    return {readOsmGround(mapData, projection), {}};
  } catch (const std::exception& e) {
    return {std::make_unique<DrawnGround>(), e.what()};
  }
}

}  // namespace platform
