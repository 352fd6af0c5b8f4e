#pragma once

#include <string>

#include "platform/location/Location.h"

namespace gloomward {

// The war horn's effect on the map: the server summons monsters around the player's last
// location into its quadrant, which is then forgotten and asked for again at once. A horn
// used before any location is known sounds at the first one, since the server has already
// taken it from the backpack.
class WarHorn {
 public:
  static void Use();
  // A location arrived (PositionWithLocationProvider::lastLocation is set).
  static void OnLocationKnown();
  // Makes the item service's war-horn effect this one.
  static void Install();

  // A coordinate as the request carries it: the shortest decimal that reads back the same.
  static std::string CoordinateText(double degrees);

 private:
  static void blow(const platform::Location& at);
  static inline bool pending_ = false;
};

}  // namespace gloomward
