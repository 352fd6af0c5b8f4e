#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gloomward {

// The world grid: square cells of latitude and longitude, each 12 by 12 squares.
inline constexpr double Q_SIZE = 0.01;
inline constexpr double LINES_COLUMNS = 12;
inline constexpr double SQR_SIZE = Q_SIZE / LINES_COLUMNS;

// A quadrant's corner; its text form is the quadrant id.
struct QLocation {
  double lat = 0;
  double lon = 0;
  bool operator==(const QLocation&) const = default;
};

// A point on the map.
struct GeoPoint {
  double lat = 0;
  double lon = 0;
};

// The corner of the cell holding the point: Q_SIZE × the quotient truncated toward zero, so a
// cell extends from its corner away from zero. Throws std::invalid_argument for a coordinate
// that is not finite or lies past the grid (more than 21 million degrees).
QLocation IdentifyQuadrant(double lat, double lon);

// "{lat}x{lon}", each in the general format with 15 significant digits ("-12.34x-45.67").
std::string QuadrantId(const QLocation& corner);

// The corner an id names when it is exactly the text form of a grid corner within latitude
// -90..90 and longitude -180..180 (a view box across the antimeridian names 180 and -180);
// nothing for any other text.
std::optional<QLocation> ParseQuadrantId(std::string_view id);

// A monster's or place's offset "x|y"; nothing unless both are plain 32-bit decimals.
struct Offset {
  int32_t x = 0;
  int32_t y = 0;
};
std::optional<Offset> ParseOffset(std::string_view offset);

// Where an object of square (line, column) with this offset stands in the quadrant of `corner`:
// the square's base point (lines and columns added away from zero, the non-negative branch at
// 0), whole squares north by x div 100 and west by y div 100, then a fine shift of 0.00004° per
// unit, the products formed in single precision.
GeoPoint SquarePoint(const QLocation& corner, double line, double column, const Offset& offset);

// Where a war-horn monster stands: its line and column are the absolute latitude and longitude,
// shifted 0.00001° per unit of y north and of x east (products in single precision).
GeoPoint WarHornPoint(double line, double column, const Offset& offset);

}  // namespace gloomward
