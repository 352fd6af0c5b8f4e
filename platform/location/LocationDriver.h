#pragma once

namespace engine {
class Engine;
}

namespace platform {

// Drives LocationProvider::current() from `engine`'s frames (one update a frame, with the
// frame's length) and adds the location commands to scripted play:
//   location-set LAT LON       the player is at LAT, LON (degrees) from the next frame on
//   location-move NORTH EAST   the player moves NORTH and EAST metres (negative: south, west)
//                              from where the provider last was
void driveLocation(engine::Engine& engine);

}  // namespace platform
