#include "rules/Quadrants.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace gloomward;

namespace {

struct PointCase {
  double lat;
  double lon;
  std::string id;
};

}  // namespace

// The corner is Q_SIZE times the quotient truncated toward zero, and the id its text form.
TEST(Quadrants, aPointLiesInTheCellItsCornerNames) {
  const std::vector<PointCase> cases = {
      {0, 0, "0x0"},
      {-12.3456, -45.6789, "-12.34x-45.67"},
      {12.3456, 45.6789, "12.34x45.67"},
      {-0.005, 0.005, "0x0"},  // toward zero: the cell at 0 reaches both ways
      {0.01, -0.01, "0.01x-0.01"},
      {51.5074, -0.1278, "51.5x-0.12"},  // no trailing zeros
      {-33.8688, 151.2093, "-33.86x151.2"},
      {0.29, 0.07, "0.28x0.07"},  // 0.29 / 0.01 is 28.999...: the double quotient decides
      {89.9999, 179.9999, "89.99x179.99"},
      {-90, -180, "-90x-180"},
      {90.0015, 180.0015, "90x180"},  // a view box's corner past the pole and the antimeridian
  };
  for (const auto& c : cases) {
    const QLocation corner = IdentifyQuadrant(c.lat, c.lon);
    EXPECT_EQ(QuadrantId(corner), c.id) << c.lat << ", " << c.lon;
    EXPECT_EQ(ParseQuadrantId(c.id), corner) << c.id;
  }
  EXPECT_THROW(IdentifyQuadrant(std::nan(""), 0), std::invalid_argument);
  EXPECT_THROW(IdentifyQuadrant(0, 1e300), std::invalid_argument);
}

// Only the exact text form of a corner within -90..90 and -180..180 is an id.
TEST(Quadrants, anythingButACornersExactTextIsNoId) {
  const std::vector<std::string> refused = {
      "",
      "x",
      "12.34",
      "12.34x",
      "x45.67",
      "12.340x45.67",
      "+12.34x45.67",
      "12.345x45.67",
      "-0x0",
      "0x-0",
      "00x0",
      "1e1x0",
      "nanx0",
      "infx0",
      "90.01x0",
      "-90.01x0",
      "0x180.01",
      "0x-180.01",
      "12.34x45.67x",
      "12.34 x45.67",
      " 12.34x45.67",
      "12,34x45,67",
      "12.34X45.67",
      "0x0\n",
      "0.1x0.1.1",
  };
  for (const auto& id : refused) EXPECT_FALSE(ParseQuadrantId(id)) << '"' << id << '"';
}

// Hundreds of x move whole squares north, hundreds of y whole squares west; the full x and y
// shift by 0.00004° east and north, formed in single precision.
TEST(Quadrants, squaresCountAwayFromZeroFromTheCorner) {
  struct Case {
    QLocation corner;
    double line;
    double column;
    Offset offset;
    GeoPoint expected;
  };
  const std::vector<Case> cases = {
      {{0, 0},
       0,
       0,
       {150, -230},
       {SQR_SIZE * 1 + double(-230.0f * 0.00004f), SQR_SIZE * 2 + double(150.0f * 0.00004f)}},
      {{-12.34, -45.67}, 2, 0, {0, 0}, {-12.34 - SQR_SIZE * 2, -45.67}},
      {{-12.34, 45.67}, 11, 3, {-7, 0}, {-12.34 - SQR_SIZE * 11, 45.67 + SQR_SIZE * 3 + double(-7.0f * 0.00004f)}},
  };
  for (const auto& c : cases) {
    const GeoPoint point = SquarePoint(c.corner, c.line, c.column, c.offset);
    EXPECT_DOUBLE_EQ(point.lat, c.expected.lat) << QuadrantId(c.corner);
    EXPECT_DOUBLE_EQ(point.lon, c.expected.lon) << QuadrantId(c.corner);
  }
  const GeoPoint horn = WarHornPoint(10.5, -20.25, {3, -4});
  EXPECT_DOUBLE_EQ(horn.lat, 10.5 + double(-4.0f * 0.00001f));
  EXPECT_DOUBLE_EQ(horn.lon, -20.25 + double(3.0f * 0.00001f));
}

TEST(Quadrants, anOffsetIsTwoWholeNumbersAroundABar) {
  ASSERT_TRUE(ParseOffset("150|-230"));
  EXPECT_EQ(ParseOffset("150|-230")->x, 150);
  EXPECT_EQ(ParseOffset("150|-230")->y, -230);
  for (const std::string offset : {"", "1", "1|", "|1", "1|2|3", "a|1", "1.5|2", " 1|2", "99999999999|1"}) {
    EXPECT_FALSE(ParseOffset(offset)) << '"' << offset << '"';
  }
}
