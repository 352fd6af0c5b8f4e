/*
 * Declares a painter that borrows everything it draws with: the draw list, the fonts and the
 * texture source belong to the caller and must outlive it. Scale and offset are copied at
 * construction, so a painter does not follow later changes of the view.
 */
#pragma once

#include <imgui.h>
#include <vector>

#include "engine/core/CanvasScaler.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Painter.h"

namespace engine {

// Paints canvas units into an ImGui draw list, scaled and placed as the view's canvas scaler says.
class ImGuiPainter : public Painter {
 public:
  struct FontSet {
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
  };

  ImGuiPainter(ImDrawList& list, const CanvasScaler& view, const std::vector<std::pair<float, FontSet>>& fonts,
               TextureSource* textures);

  void fillRect(const Rect& rect, Color color, float rounding) override;
  void fillGradient(const Rect& rect, Color top, Color bottom) override;
  void strokeRect(const Rect& rect, Color color, float thickness, float rounding) override;
  void picture(const Rect& rect, std::string_view path, Color tint, Rect uv) override;
  void text(const Rect& rect, const std::vector<TextRun>& runs, const TextStyle& style) override;
  void polyline(std::span<const Vec2> points, Color color, float thickness, bool closed) override;
  void fillTriangles(std::span<const Vec2> vertices, Color color) override;
  void pushClip(const Rect& rect) override;
  void popClip() override;

 private:
  // With scale 2 and offset (10, 0), canvas point (5, 5) lands on pixel (20, 10).
  ImVec2 point(float x, float y) const { return {x * scale_ + offset_.x, y * scale_ + offset_.y}; }
  ImFont* fontFor(float pixels, bool bold) const;

  ImDrawList& list_;
  float scale_;
  Vec2 offset_;
  // Pairs of pixel size and fonts, smallest first, as fontFor searches them in order.
  const std::vector<std::pair<float, FontSet>>& fonts_;
  TextureSource* textures_;
};

}  // namespace engine
