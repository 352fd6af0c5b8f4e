/*
 * Gathers painted triangles and lines as small pieces, indexes them in a grid, and draws those
 * near the camera in paint order. addTriangles and addLine split the shapes and pass the parts to
 * addPiece, which stores their points and a bounding box. finish then sorts the pieces and builds
 * the grid, so it must run after the last shape and before draw. From then on a piece's position
 * in the sorted array is its id, in the grid, the frame marks and the visible list alike.
 */
#include "platform/map/ShapeGround.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {
namespace {

// Floors instead of truncating, so -10 falls in cell -1 and not in cell 0 together with +10.
long cellOf(float v) { return static_cast<long>(std::floor(v / ShapeGround::CELL)); }

}  // namespace

ShapeGround::ShapeGround(std::vector<Paint> paints, engine::Color land, std::string source)
    : paints_(std::move(paints)), land_(land), source_(std::move(source)) {}

void ShapeGround::addPiece(int paint, bool line, std::span<const GroundPoint> from, std::vector<GroundPoint>& into) {
  // `first` is the size of `into` before the points are appended. The box starts inside out, so
  // the first point sets all four sides.
  Piece piece{
      paint,  line,  static_cast<std::uint32_t>(into.size()), static_cast<std::uint32_t>(from.size()), 1e30f, 1e30f,
      -1e30f, -1e30f};
  for (GroundPoint p : from) {
    piece.x0 = std::min(piece.x0, p.x), piece.z0 = std::min(piece.z0, p.z);
    piece.x1 = std::max(piece.x1, p.x), piece.z1 = std::max(piece.z1, p.z);
  }
  into.insert(into.end(), from.begin(), from.end());
  pieces_.push_back(piece);
}

void ShapeGround::addTriangles(int paint, std::span<const GroundPoint> triangles) {
  // One piece per cell of the triangles' centres, so a large park or a long street is drawn
  // only where it is near.
  std::map<std::pair<long, long>, std::vector<GroundPoint>> byCell;
  // One or two points left over after the last full triple are dropped.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    float cx = (triangles[i].x + triangles[i + 1].x + triangles[i + 2].x) / 3;
    float cz = (triangles[i].z + triangles[i + 1].z + triangles[i + 2].z) / 3;
    auto& cell = byCell[{cellOf(cx), cellOf(cz)}];
    cell.insert(cell.end(), triangles.begin() + static_cast<long>(i), triangles.begin() + static_cast<long>(i) + 3);
  }
  for (auto& [cell, points] : byCell) addPiece(paint, false, points, points_);
}

void ShapeGround::addLine(int paint, std::span<const GroundPoint> line) {
  // Runs no wider than a cell, each starting where the last ended.
  std::size_t start = 0;
  float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (i == start) {
      x0 = x1 = line[i].x, z0 = z1 = line[i].z;
      continue;
    }
    x0 = std::min(x0, line[i].x), z0 = std::min(z0, line[i].z), x1 = std::max(x1, line[i].x),
    z1 = std::max(z1, line[i].z);
    bool last = i + 1 == line.size();
    // The point that takes the run past CELL still belongs to it: x of 0, 30 and 60 make one
    // piece, and the next starts at 60. A line of a single point never gets here and adds nothing.
    if (last || x1 - x0 > CELL || z1 - z0 > CELL) {
      addPiece(paint, true, line.subspan(start, i - start + 1), linePoints_);
      start = i;
      x0 = x1 = line[i].x, z0 = z1 = line[i].z;
    }
  }
}

void ShapeGround::finish() {
  // Ids are positions in the sorted array, so this must come before the grid is filled. The sort
  // is stable: pieces of one paint keep the order they were added in.
  std::stable_sort(pieces_.begin(), pieces_.end(), [](const Piece& a, const Piece& b) { return a.paint < b.paint; });
  drawnIn_.assign(pieces_.size(), 0);
  if (pieces_.empty()) return;
  float x0 = 1e30f, z0 = 1e30f, x1 = -1e30f, z1 = -1e30f;
  for (const Piece& p : pieces_)
    x0 = std::min(x0, p.x0), z0 = std::min(z0, p.z0), x1 = std::max(x1, p.x1), z1 = std::max(z1, p.z1);
  gridX_ = x0, gridZ_ = z0;
  // The extra column holds the far edge: a width of 96 gives 3 columns, and x1 falls in column 2.
  columns_ = static_cast<int>((x1 - x0) / CELL) + 1;
  rows_ = static_cast<int>((z1 - z0) / CELL) + 1;
  auto forCells = [&](const Piece& p, auto&& visit) {
    int c0 = static_cast<int>((p.x0 - gridX_) / CELL), c1 = static_cast<int>((p.x1 - gridX_) / CELL);
    int r0 = static_cast<int>((p.z0 - gridZ_) / CELL), r1 = static_cast<int>((p.z1 - gridZ_) / CELL);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) visit(r * columns_ + c);
  };
  // Counted, then filled: one array of piece ids, cell after cell.
  std::vector<std::uint32_t> counts(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
  for (const Piece& p : pieces_) forCells(p, [&](int cell) { ++counts[cell + 1]; });
  // Cells with 2, 0 and 3 pieces turn 0, 2, 0, 3 into 0, 2, 2, 5: where each cell starts, then the
  // total. The fill below advances counts, so cellStart_ takes its copy first.
  for (std::size_t i = 1; i < counts.size(); ++i) counts[i] += counts[i - 1];
  cellStart_ = counts;
  cellPieces_.resize(counts.back());
  for (std::uint32_t id = 0; id < pieces_.size(); ++id)
    forCells(pieces_[id], [&](int cell) { cellPieces_[counts[cell]++] = id; });
}

void ShapeGround::draw(GroundBrush& brush) const {
  const MapCamera& camera = brush.camera();
  const engine::Rect& view = camera.view();
  float horizon = std::clamp(camera.horizonY(), view.y, view.y + view.h);
  brush.painter().fillRect({view.x, horizon, view.w, view.y + view.h - horizon}, brush.tint(land_));
  if (pieces_.empty()) return;

  engine::Rect box = camera.groundBounds(MapCamera::FAR_DEPTH);
  // Clamped to the grid; when the camera's box misses it, the loops below have nothing to visit.
  int c0 = std::max(0, static_cast<int>(std::floor((box.x - gridX_) / CELL)));
  int c1 = std::min(columns_ - 1, static_cast<int>(std::floor((box.x + box.w - gridX_) / CELL)));
  int r0 = std::max(0, static_cast<int>(std::floor((box.y - gridZ_) / CELL)));
  int r1 = std::min(rows_ - 1, static_cast<int>(std::floor((box.y + box.h - gridZ_) / CELL)));
  // 0 marks a piece never visited, so when the counter wraps the old marks are wiped and it goes
  // on from 1.
  if (++frame_ == 0) {
    std::fill(drawnIn_.begin(), drawnIn_.end(), 0);
    frame_ = 1;
  }
  engine::Vec3 eye = camera.position();
  // The distance from the camera, along the ground, to the nearest point of a piece's box.
  auto distance = [&eye](const Piece& p) {
    // An axis adds 0 while the eye is between the box's sides; with x from 10 to 20 and the eye at
    // 25 it adds 5.
    float dx = std::max({p.x0 - eye.x, 0.f, eye.x - p.x1}), dz = std::max({p.z0 - eye.z, 0.f, eye.z - p.z1});
    return std::sqrt(dx * dx + dz * dz);
  };
  visible_.clear();
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      int cell = r * columns_ + c;
      for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        std::uint32_t id = cellPieces_[k];
        if (drawnIn_[id] == frame_) continue;
        // Marked before the tests, so a rejected piece isn't tested again from its other cells.
        drawnIn_[id] = frame_;
        const Piece& p = pieces_[id];
        if (p.x1 < box.x || p.x0 > box.x + box.w || p.z1 < box.y || p.z0 > box.y + box.h) continue;
        if (distance(p) > paints_[p.paint].reach || !camera.mayShow(p.x0, p.z0, p.x1, p.z1, MapCamera::FAR_DEPTH))
          continue;
        visible_.push_back(id);
      }
    }
  // Ids ascend with paint, so sorting them restores the drawing order that the walk over the cells
  // mixed up.
  std::sort(visible_.begin(), visible_.end());
  // Pieces of one paint follow each other: their triangles go out in one batch.
  std::vector<GroundPoint> batch;
  for (std::size_t i = 0; i < visible_.size();) {
    const Piece& first = pieces_[visible_[i]];
    const Paint& paint = paints_[first.paint];
    if (first.line) {
      brush.line(std::span(linePoints_).subspan(first.first, first.count), paint.color, paint.lineThickness);
      ++i;
      continue;
    }
    batch.clear();
    for (; i < visible_.size(); ++i) {
      const Piece& p = pieces_[visible_[i]];
      if (p.paint != first.paint || p.line) break;
      batch.insert(batch.end(), points_.begin() + p.first, points_.begin() + p.first + p.count);
    }
    brush.triangles(batch, paint.color);
  }
}

std::string ShapeGround::describe() const {
  return source_ + " (" + std::to_string(triangleCount()) + " triangles, " + std::to_string(linePoints_.size()) +
         " line points)";
}

}  // namespace platform
