#include "platform/map/DrawnGround.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/map/GroundBrush.h"
#include "platform/map/GroundShapes.h"

namespace platform {
namespace {

std::uint64_t mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// A number in [0, 1) that depends only on the cell and what it is asked for.
float noise(long i, long j, std::uint64_t what) {
  std::uint64_t h = mix(mix(mix(static_cast<std::uint64_t>(i)) ^ static_cast<std::uint64_t>(j)) ^ what);
  return static_cast<float>(h >> 40) / static_cast<float>(1ull << 24);
}

enum Salt : std::uint64_t { CORNER_X = 1, CORNER_Z, CROP, TREES, POND, TREE_PLACE, STRIPES, SHADE };

// Each crop in a few shades, so neighbouring fields of one crop still differ.
constexpr int SHADES = 3;
constexpr float SHADE_STEP = 0.07f;

const std::array<engine::Color, 6> CROPS{{
    {126, 166, 86, 255},   // meadow
    {152, 182, 98, 255},   // young grass
    {206, 188, 116, 255},  // wheat
    {160, 128, 90, 255},   // ploughed
    {104, 148, 76, 255},   // pasture
    {184, 190, 104, 255},  // barley
}};
const engine::Color LAND{96, 132, 70, 255};
const engine::Color HEDGE{62, 92, 50, 255};
const engine::Color TREE{56, 92, 52, 255};
const engine::Color TREE_LIGHT{84, 124, 64, 255};
const engine::Color WATER{86, 140, 188, 255};
const engine::Color SHORE{150, 170, 120, 255};
const engine::Color PATH{206, 182, 140, 255};
const engine::Color PATH_EDGE{150, 130, 96, 255};

constexpr int PATH_COLUMNS = 6;  // every sixth line of cells north-south is a path
constexpr int PATH_ROWS = 8;

// The field corners are jittered, so fields are quadrilaterals of many shapes that share
// their corners with their neighbours.
GroundPoint corner(long i, long j) {
  constexpr float C = DrawnGround::CELL;
  return {(i + (noise(i, j, CORNER_X) - 0.5f) * 0.5f) * C, (j + (noise(i, j, CORNER_Z) - 0.5f) * 0.5f) * C};
}

GroundPoint lerp(GroundPoint a, GroundPoint b, float t) { return {a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t}; }

}  // namespace

void DrawnGround::draw(GroundBrush& brush) const {
  const MapCamera& camera = brush.camera();
  const engine::Rect& view = camera.view();
  float horizon = std::clamp(camera.horizonY(), view.y, view.y + view.h);
  brush.painter().fillRect({view.x, horizon, view.w, view.y + view.h - horizon}, brush.tint(LAND));

  engine::Rect box = camera.groundBounds(MapCamera::FAR_DEPTH);
  long i0 = static_cast<long>(std::floor(box.x / CELL)) - 1, i1 = static_cast<long>(std::ceil((box.x + box.w) / CELL));
  long j0 = static_cast<long>(std::floor(box.y / CELL)) - 1, j1 = static_cast<long>(std::ceil((box.y + box.h) / CELL));

  std::array<std::vector<GroundPoint>, CROPS.size() * SHADES> fields;
  std::vector<GroundPoint> stripes, ponds, shores, trees, treeTops, paths, pathEdges;
  std::vector<std::array<GroundPoint, 3>> hedges;
  for (long i = i0; i <= i1; ++i)
    for (long j = j0; j <= j1; ++j) {
      // Corners move at most a quarter of a cell; paths and trees stay inside.
      if (!camera.mayShow((i - 0.3f) * CELL, (j - 0.3f) * CELL, (i + 1.3f) * CELL, (j + 1.3f) * CELL,
                          MapCamera::FAR_DEPTH))
        continue;
      GroundPoint a = corner(i, j), b = corner(i + 1, j), c = corner(i + 1, j + 1), d = corner(i, j + 1);
      auto crop = static_cast<std::size_t>(noise(i, j, CROP) * CROPS.size());
      auto shade = static_cast<std::size_t>(noise(i, j, SHADE) * SHADES);
      auto& field = fields[crop * SHADES + shade];
      field.insert(field.end(), {a, b, c, a, c, d});
      hedges.push_back({d, a, b});  // each cell its western and southern hedge
      // Ploughed and wheat fields show their rows.
      if (crop == 2 || crop == 3) {
        bool alongX = noise(i, j, STRIPES) < 0.5f;
        for (float t = 0.15f; t < 0.9f; t += 0.14f) {
          GroundPoint s0 = alongX ? lerp(a, d, t) : lerp(a, b, t), s1 = alongX ? lerp(b, c, t) : lerp(d, c, t);
          appendRibbon(std::array{lerp(s0, s1, 0.06f), lerp(s0, s1, 0.94f)}, 0.35f, stripes);
        }
      }
      GroundPoint middle = lerp(lerp(a, b, 0.5f), lerp(d, c, 0.5f), 0.5f);
      if (noise(i, j, POND) < 0.035f) {
        appendDisc(middle, CELL * 0.3f, 18, shores);
        appendDisc(middle, CELL * 0.25f, 18, ponds);
      } else if (float copse = noise(i, j, TREES); copse < 0.3f) {
        // A copse: a few round crowns in a clump, or a line of them along the hedge.
        int count = 2 + static_cast<int>(copse * 20);
        for (int k = 0; k < count; ++k) {
          float u = noise(i * 31 + k, j, TREE_PLACE), v = noise(i, j * 31 + k, TREE_PLACE);
          GroundPoint at = copse < 0.12f
                               ? lerp(a, b, (k + 0.5f) / count)
                               : lerp(lerp(a, b, 0.25f + u * 0.5f), lerp(d, c, 0.25f + u * 0.5f), 0.2f + v * 0.6f);
          float r = 1.6f + noise(i + k, j - k, TREE_PLACE) * 1.4f;
          appendDisc(at, r, 10, trees);
          appendDisc({at.x - r * 0.25f, at.z + r * 0.25f}, r * 0.55f, 8, treeTops);
        }
      }
      // Paths run along the western and southern edges of some lines of cells.
      if (i % PATH_COLUMNS == 0) {
        appendRibbon(std::array{a, d}, 2.2f, pathEdges);
        appendRibbon(std::array{a, d}, 1.6f, paths);
      }
      if (j % PATH_ROWS == 0) {
        appendRibbon(std::array{a, b}, 2.2f, pathEdges);
        appendRibbon(std::array{a, b}, 1.6f, paths);
      }
    }
  for (std::size_t k = 0; k < fields.size(); ++k)
    brush.triangles(fields[k], CROPS[k / SHADES].darker(1 - SHADE_STEP * static_cast<float>(k % SHADES)));
  brush.triangles(stripes, engine::Color{0, 0, 0, 28});
  for (auto& hedge : hedges) brush.line(hedge, HEDGE, 2.5f);
  brush.triangles(shores, SHORE);
  brush.triangles(ponds, WATER);
  brush.triangles(pathEdges, PATH_EDGE);
  brush.triangles(paths, PATH);
  brush.triangles(trees, TREE);
  brush.triangles(treeTops, TREE_LIGHT);
}

}  // namespace platform
