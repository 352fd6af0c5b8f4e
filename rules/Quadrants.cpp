/*
 * Maps coordinates to grid corners, corners to text ids and back, and places objects inside a
 * cell. Corners are built as Q_SIZE times a whole number both when a point is identified and when
 * an id is parsed, so equal cells give equal doubles and equal texts. Parsers answer nothing for
 * bad text, while a bad coordinate throws.
 */
#include "rules/Quadrants.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace gloomward {
namespace {

// Past this the quotient by Q_SIZE no longer fits 32 bits.
constexpr double GRID_LIMIT = 21'000'000;
constexpr int64_t LAT_CORNERS = 9'000;   // 90° / Q_SIZE
constexpr int64_t LON_CORNERS = 18'000;  // 180° / Q_SIZE

double cornerOf(double value) {
  // Must come before the cast below, which is undefined for NaN or a quotient outside int32.
  if (!std::isfinite(value) || std::fabs(value) > GRID_LIMIT) {
    throw std::invalid_argument("A map coordinate must be a finite number of degrees.");
  }
  // -12.345 gives -1234 steps and the corner -12.34. Points at 0.005 and -0.005 both get corner 0,
  // so the cells at zero reach to both sides.
  return Q_SIZE * static_cast<int32_t>(value / Q_SIZE);
}

std::string formatCoordinate(double value) {
  char text[32];
  // Fifteen digits keep the rounding noise of the multiplication out of the id.
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

// A half of an id: the exact text form of the corner n × Q_SIZE with |n| <= limit.
std::optional<double> parseCorner(std::string_view text, int64_t limit) {
  if (text.empty() || text.size() > 24) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  // Rounded, not truncated, because the quotient may land just below the whole number.
  const double steps = std::round(value / Q_SIZE);
  if (std::fabs(steps) > static_cast<double>(limit)) return std::nullopt;
  const double corner = Q_SIZE * static_cast<int32_t>(steps);
  // Writing the corner back leaves one spelling per cell: "12.340" comes back as "12.34" and "-0"
  // as "0", so both are refused.
  if (formatCoordinate(corner) != text) return std::nullopt;
  return corner;
}

std::optional<int32_t> parseInt32(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing characters such as "12a"; a number past int32 arrives here as
  // an error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The fine shifts are single-precision products added in double precision.
double singleProduct(int32_t units, float step) { return static_cast<float>(units) * step; }

double squareBase(double corner, double squares) {
  return corner >= 0 ? corner + SQR_SIZE * squares : corner - SQR_SIZE * squares;
}

}  // namespace

QLocation IdentifyQuadrant(double lat, double lon) { return {cornerOf(lat), cornerOf(lon)}; }

std::string QuadrantId(const QLocation& corner) {
  return formatCoordinate(corner.lat) + "x" + formatCoordinate(corner.lon);
}

std::optional<QLocation> ParseQuadrantId(std::string_view id) {
  // The latitude may start with "-", never with "x", so the first "x" splits.
  const auto split = id.find('x');
  if (split == std::string_view::npos) return std::nullopt;
  const auto lat = parseCorner(id.substr(0, split), LAT_CORNERS);
  const auto lon = parseCorner(id.substr(split + 1), LON_CORNERS);
  if (!lat || !lon) return std::nullopt;
  return QLocation{*lat, *lon};
}

std::optional<Offset> ParseOffset(std::string_view offset) {
  const auto split = offset.find('|');
  if (split == std::string_view::npos) return std::nullopt;
  const auto x = parseInt32(offset.substr(0, split));
  const auto y = parseInt32(offset.substr(split + 1));
  if (!x || !y) return std::nullopt;
  return Offset{*x, *y};
}

GeoPoint SquarePoint(const QLocation& corner, double line, double column, const Offset& offset) {
  const double baseLat = squareBase(corner.lat, line);
  const double baseLon = squareBase(corner.lon, column);
  // The divisions truncate toward zero. Offset 250|-30 moves two whole squares north and none
  // west, then shifts latitude by -0.0012 and longitude by 0.01: x and y swap axes between the two
  // steps.
  return {baseLat + SQR_SIZE * (offset.x / 100) + singleProduct(offset.y, 0.00004f),
          baseLon - SQR_SIZE * (offset.y / 100) + singleProduct(offset.x, 0.00004f)};
}

GeoPoint WarHornPoint(double line, double column, const Offset& offset) {
  return {line + singleProduct(offset.y, 0.00001f), column + singleProduct(offset.x, 0.00001f)};
}

}  // namespace gloomward
