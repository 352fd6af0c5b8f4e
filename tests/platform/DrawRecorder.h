/*
 * Stands in for a painter and stores what it is asked to draw, so that a test can look at it
 * afterwards. Filled shapes end up in one list of triangles, whose order lets colourAt find the
 * topmost colour at a point. Pictures and texts are kept in lists of their own and do not affect
 * that lookup.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "SilentPainter.h"

// Keeps the triangles (filled rectangles as two of them), pictures and texts drawn, in order.
struct DrawRecorder : SilentPainter {
  struct Triangles {
    engine::Color color;
    std::vector<engine::Vec2> points;
  };
  struct Picture {
    engine::Rect rect;
    std::string path;
    engine::Color tint;
  };
  std::vector<Triangles> triangles;
  std::vector<Picture> pictures;
  std::vector<std::pair<engine::Rect, std::string>> texts;

  void fillTriangles(std::span<const engine::Vec2> points, engine::Color color) override {
    triangles.push_back({color, {points.begin(), points.end()}});
  }
  void fillRect(const engine::Rect& r, engine::Color color, float) override {
    engine::Vec2 a{r.x, r.y}, b{r.x + r.w, r.y}, c{r.x + r.w, r.y + r.h}, d{r.x, r.y + r.h};
    // Both triangles share the diagonal from a to c, so together they cover the rectangle.
    triangles.push_back({color, {a, b, c, a, c, d}});
  }
  void picture(const engine::Rect& rect, std::string_view path, engine::Color tint, engine::Rect) override {
    pictures.push_back({rect, std::string(path), tint});
  }
  void text(const engine::Rect& rect, const std::vector<engine::TextRun>& runs, const engine::TextStyle&) override {
    std::string shown;
    // The runs are joined into one string, so their separate styling is lost.
    for (auto& run : runs) shown += run.text;
    texts.emplace_back(rect, shown);
  }

  // The colour of the last triangle drawn over `at`: what the player sees there.
  std::optional<engine::Color> colourAt(engine::Vec2 at) const {
    // Later drawing covers earlier drawing, so the search goes from the last batch back.
    for (auto t = triangles.rbegin(); t != triangles.rend(); ++t)
      for (std::size_t i = 0; i + 2 < t->points.size(); i += 3)
        if (inside(at, t->points[i], t->points[i + 1], t->points[i + 2])) return t->color;
    return std::nullopt;
  }
  std::size_t triangleCount() const {
    std::size_t n = 0;
    for (auto& t : triangles) n += t.points.size() / 3;
    return n;
  }

 private:
  static float side(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  }
  static bool inside(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
    float s1 = side(p, a, b), s2 = side(p, b, c), s3 = side(p, c, a);
    // Equal signs mean inside, whichever way round the corners run, and edges count. For (0,0),
    // (10,0), (10,10) the point (8,2) gives 20, 20 and 60.
    return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
  }
};
