#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class Align { Start, Center, End };

struct TextStyle {
  float size = 40;  // canvas units
  Color color{235, 225, 205, 255};
  Align horizontal = Align::Center;
  Align vertical = Align::Center;
  bool wrap = true;
  bool bold = false;
  bool shadow = true;
  // A line too wide for its rectangle (a long word on a small button) draws smaller, so
  // that it fits, down to MIN_FIT_SCALE of the size.
  bool shrinkToFit = false;
  static constexpr float MIN_FIT_SCALE = 0.6f;
};

// What widgets draw with, in canvas units. The renderer turns it into draw lists; nothing
// here touches a window, so the same drawing runs headless.
class Painter {
 public:
  virtual ~Painter() = default;

  virtual void fillRect(const Rect& rect, Color color, float rounding = 0) = 0;
  virtual void fillGradient(const Rect& rect, Color top, Color bottom) = 0;
  virtual void strokeRect(const Rect& rect, Color color, float thickness, float rounding = 0) = 0;
  // The picture at a resource path, tinted, showing the part `uv` (fractions) of it.
  virtual void picture(const Rect& rect, std::string_view path, Color tint, Rect uv = {0, 0, 1, 1}) = 0;
  // Runs drawn as one text, wrapped and aligned together, each run in its own colour.
  virtual void text(const Rect& rect, const std::vector<TextRun>& runs, const TextStyle& style) = 0;
  // A line through `points`, `thickness` canvas units wide, its corners joined; `closed` also
  // joins the last point to the first.
  virtual void polyline(std::span<const Vec2> points, Color color, float thickness, bool closed = false) = 0;
  // Filled triangles, three vertices each, in one colour: concave shapes come triangulated.
  virtual void fillTriangles(std::span<const Vec2> vertices, Color color) = 0;
  // Draws only inside `rect` (the callers narrow it themselves) until the matching popClip.
  virtual void pushClip(const Rect& rect) = 0;
  virtual void popClip() = 0;
};

}  // namespace engine
