#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/map/Ground.h"
#include "platform/map/MapProjection.h"

namespace platform {

struct LoadedGround {
  std::unique_ptr<Ground> ground;
  std::string problem;  // why the extract was not used; empty when it was, or none was named
};

// The ground of the extract at `mapData` (.osm or .osm.pbf) placed by `projection`; with no
// file named, or one that cannot be read, the drawn ground and, for the latter, the problem.
// Runs on any thread: it logs nothing itself. Once `stop` turns true it gives up soon and
// answers no ground at all.
LoadedGround loadGround(const std::filesystem::path& mapData, const MapProjection& projection,
                        const std::atomic<bool>* stop = nullptr);

}  // namespace platform
