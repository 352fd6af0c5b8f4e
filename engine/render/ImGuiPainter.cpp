/*
 * Turns drawing calls in canvas units into ImGui draw list commands in pixels. Positions go
 * through point(), which scales and shifts them, while lengths such as rounding and thickness are
 * multiplied by the scale alone. Text is measured and laid out in pixels, after its rectangle has
 * been converted, so that widths match the font really used.
 */
#include "engine/render/ImGuiPainter.h"

#include <algorithm>

#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

ImU32 rgba(Color c) { return IM_COL32(c.r, c.g, c.b, c.a); }

}  // namespace

ImGuiPainter::ImGuiPainter(ImDrawList& list, const CanvasScaler& view,
                           const std::vector<std::pair<float, FontSet>>& fonts, TextureSource* textures)
    : list_(list), scale_(view.scale()), offset_(view.offset()), fonts_(fonts), textures_(textures) {}

void ImGuiPainter::fillRect(const Rect& r, Color color, float rounding) {
  list_.AddRectFilled(point(r.x, r.y), point(r.x + r.w, r.y + r.h), rgba(color), rounding * scale_);
}

void ImGuiPainter::fillGradient(const Rect& r, Color top, Color bottom) {
  list_.AddRectFilledMultiColor(point(r.x, r.y), point(r.x + r.w, r.y + r.h), rgba(top), rgba(top), rgba(bottom),
                                rgba(bottom));
}

void ImGuiPainter::strokeRect(const Rect& r, Color color, float thickness, float rounding) {
  list_.AddRect(point(r.x, r.y), point(r.x + r.w, r.y + r.h), rgba(color), rounding * scale_, 0, thickness * scale_);
}

void ImGuiPainter::picture(const Rect& r, std::string_view path, Color tint, Rect uv) {
  void* texture = textures_ ? textures_->texture(path) : nullptr;
  // Headless: the font atlas stands in, so the draw list has the same shape.
  ImTextureID id = texture ? static_cast<ImTextureID>(texture) : ImGui::GetIO().Fonts->TexID;
  list_.AddImage(id, point(r.x, r.y), point(r.x + r.w, r.y + r.h), {uv.x, uv.y}, {uv.x + uv.w, uv.y + uv.h},
                 rgba(tint));
}

// Takes the first size that is large enough, so the list must be in ascending order and must not
// be empty. With sizes 28, 44 and 68, a request for 30 pixels gets the 44 font, and one for 80
// falls back to 68.
ImFont* ImGuiPainter::fontFor(float pixels, bool bold) const {
  for (auto& [size, set] : fonts_)
    if (size >= pixels) return bold ? set.bold : set.regular;
  return bold ? fonts_.back().second.bold : fonts_.back().second.regular;
}

void ImGuiPainter::text(const Rect& r, const std::vector<TextRun>& runs, const TextStyle& style) {
  ImVec2 corner = point(r.x, r.y);
  Rect area{corner.x, corner.y, r.w * scale_, r.h * scale_};
  float pixels = style.size * scale_;
  ImFont* font = fontFor(pixels, style.bold);
  // Measures with the font and size in force, which shrinking to fit may change.
  MeasureText measure = [&font, &pixels](std::string_view s) {
    return font->CalcTextSizeA(pixels, 1e9f, 0, s.data(), s.data() + s.size()).x;
  };
  // Text that is too large is shrunk before layout, and the font is chosen again for the new size:
  // 30 pixels with a fit of 0.5 become 15. The layout below then measures with these new values,
  // since the lambda holds references.
  if (float fit = fitScale(runs, area, style, measure); fit < 1) {
    pixels *= fit;
    font = fontFor(pixels, style.bold);
  }
  // The shadow fades with the text, so a text fading out leaves none behind.
  const auto shadowAlpha = static_cast<int>(170 * style.color.a / 255);
  for (auto& line : layoutText(runs, area, style, pixels * 1.15f, measure)) {
    // All shadows of a line go down before its text, so the shadow of one piece cannot darken the
    // letters of its neighbour.
    if (style.shadow)
      for (auto& piece : line.segments)
        list_.AddText(font, pixels, {piece.x + pixels * 0.06f, line.y + pixels * 0.08f}, IM_COL32(0, 0, 0, shadowAlpha),
                      piece.text.data(), piece.text.data() + piece.text.size());
    for (auto& piece : line.segments)
      list_.AddText(font, pixels, {piece.x, line.y}, rgba(piece.color), piece.text.data(),
                    piece.text.data() + piece.text.size());
  }
}

void ImGuiPainter::polyline(std::span<const Vec2> points, Color color, float thickness, bool closed) {
  if (points.size() < 2) return;
  std::vector<ImVec2> pixels;
  pixels.reserve(points.size());
  for (Vec2 p : points) pixels.push_back(point(p.x, p.y));
  list_.AddPolyline(pixels.data(), static_cast<int>(pixels.size()), rgba(color), closed ? ImDrawFlags_Closed : 0,
                    thickness * scale_);
}

void ImGuiPainter::fillTriangles(std::span<const Vec2> vertices, Color color) {
  // Rounds down to whole triangles: 8 vertices draw 2 triangles and the last 2 vertices are
  // ignored.
  int count = static_cast<int>(vertices.size() / 3 * 3);
  if (count == 0) return;
  // Straight into the draw list: a city's ground is many thousands of triangles a frame.
  ImU32 colour = rgba(color);
  ImVec2 uv = ImGui::GetIO().Fonts->TexUvWhitePixel;
  // In batches that 16-bit indices can number.
  constexpr int BATCH = 3 * 8000;
  // The batch size is a multiple of 3, so no triangle is split between batches. 69,999 vertices go
  // out as 24,000, 24,000 and 21,999.
  for (int first = 0; first < count; first += BATCH) {
    int n = std::min(BATCH, count - first);
    list_.PrimReserve(n, n);
    for (int i = first; i < first + n; ++i) {
      // The index must be written first, because PrimWriteVtx moves _VtxCurrentIdx on to the next
      // vertex.
      list_.PrimWriteIdx(static_cast<ImDrawIdx>(list_._VtxCurrentIdx));
      list_.PrimWriteVtx(point(vertices[i].x, vertices[i].y), uv, colour);
    }
  }
}

// The false means that the new clip replaces the current one instead of being intersected with it.
void ImGuiPainter::pushClip(const Rect& r) { list_.PushClipRect(point(r.x, r.y), point(r.x + r.w, r.y + r.h), false); }

void ImGuiPainter::popClip() { list_.PopClipRect(); }

}  // namespace engine
