#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "platform/map/Ground.h"
#include "platform/map/GroundBrush.h"

namespace platform {

// How a kind of shape is painted: filled triangles in a colour, or, with a thickness, a line
// of that many canvas units; small things (houses, paths) only up to `reach` world units from
// the camera, beyond which they would be specks in the haze.
struct Paint {
  engine::Color color;
  float lineThickness = 0;
  float reach = 1e9f;
};

// A ground of prepared shapes in world units: triangles (concave shapes triangulated once, at
// load) and thin lines, each with a paint. Paints are drawn in their order, so a later paint
// lies on top. A grid over the shapes' extent finds, each frame, only the pieces near the
// camera, and only those are projected and drawn.
class ShapeGround : public Ground {
 public:
  static constexpr float CELL = 48;  // world units of the index's cells

  ShapeGround(std::vector<Paint> paints, engine::Color land, std::string source);

  void addTriangles(int paint, std::span<const GroundPoint> triangles);
  void addLine(int paint, std::span<const GroundPoint> line);
  // Builds the index; call once, after the last shape.
  void finish();

  void draw(GroundBrush& brush) const override;
  std::string describe() const override;

  std::size_t triangleCount() const { return points_.size() / 3; }
  std::size_t pieceCount() const { return pieces_.size(); }

 private:
  struct Piece {
    int paint;
    bool line;
    std::uint32_t first;  // into points_ (triangles) or linePoints_
    std::uint32_t count;
    float x0, z0, x1, z1;
  };
  void addPiece(int paint, bool line, std::span<const GroundPoint> from, std::vector<GroundPoint>& into);

  std::vector<Paint> paints_;
  engine::Color land_;
  std::string source_;
  std::vector<GroundPoint> points_;
  std::vector<GroundPoint> linePoints_;
  std::vector<Piece> pieces_;
  // The grid: cells row by row, each listing the pieces it touches, in paint order.
  float gridX_ = 0, gridZ_ = 0;
  int columns_ = 0, rows_ = 0;
  std::vector<std::uint32_t> cellStart_;
  std::vector<std::uint32_t> cellPieces_;
  // Which frame last drew each piece, so a piece over several cells is drawn once.
  mutable std::vector<std::uint32_t> drawnIn_;
  mutable std::uint32_t frame_ = 0;
  mutable std::vector<std::uint32_t> visible_;
};

}  // namespace platform
