#include "engine/render/ImGuiPainter.h"

#include <string>

namespace engine {
namespace {

ImU32 rgba(Color c) { return IM_COL32(c.r, c.g, c.b, c.a); }

// Greedy word wrap; explicit line feeds always break.
std::vector<std::string> wrapLines(ImFont* font, float size, std::string_view text, float width, bool wrap) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!wrap) {
      lines.emplace_back(paragraph);
    } else {
      std::string line;
      std::size_t pos = 0;
      while (pos <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', pos);
        std::string_view word = paragraph.substr(pos, space == std::string_view::npos ? std::string_view::npos : space - pos);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        float w = font->CalcTextSizeA(size, 1e9f, 0, candidate.data(), candidate.data() + candidate.size()).x;
        if (w > width && !line.empty()) {
          lines.push_back(line);
          line = std::string(word);
        } else {
          line = std::move(candidate);
        }
        if (space == std::string_view::npos) break;
        pos = space + 1;
      }
      lines.push_back(line);
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

float aligned(Align align, float start, float span, float size) {
  switch (align) {
    case Align::Start: return start;
    case Align::Center: return start + (span - size) / 2;
    case Align::End: return start + span - size;
  }
  return start;
}

}  // namespace

ImGuiPainter::ImGuiPainter(ImDrawList& list, float scale, const std::vector<std::pair<float, FontSet>>& fonts,
                           TextureSource* textures)
    : list_(list), scale_(scale), fonts_(fonts), textures_(textures) {}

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
  list_.AddImage(id, point(r.x, r.y), point(r.x + r.w, r.y + r.h), {uv.x, uv.y}, {uv.x + uv.w, uv.y + uv.h}, rgba(tint));
}

ImFont* ImGuiPainter::fontFor(float pixels, bool bold) const {
  for (auto& [size, set] : fonts_)
    if (size >= pixels) return bold ? set.bold : set.regular;
  return bold ? fonts_.back().second.bold : fonts_.back().second.regular;
}

void ImGuiPainter::text(const Rect& r, std::string_view text, const TextStyle& style) {
  float pixels = style.size * scale_;
  ImFont* font = fontFor(pixels, style.bold);
  float widthPx = r.w * scale_;
  auto lines = wrapLines(font, pixels, text, widthPx, style.wrap);
  float lineHeight = pixels * 1.15f;
  float blockHeight = lineHeight * static_cast<float>(lines.size());
  float y = aligned(style.vertical, r.y * scale_, r.h * scale_, blockHeight);
  for (auto& line : lines) {
    float w = font->CalcTextSizeA(pixels, 1e9f, 0, line.data(), line.data() + line.size()).x;
    float x = aligned(style.horizontal, r.x * scale_, widthPx, w);
    if (style.shadow)
      list_.AddText(font, pixels, {x + pixels * 0.06f, y + pixels * 0.08f}, IM_COL32(0, 0, 0, 170), line.data(),
                    line.data() + line.size());
    list_.AddText(font, pixels, {x, y}, rgba(style.color), line.data(), line.data() + line.size());
    y += lineHeight;
  }
}

void ImGuiPainter::pushClip(const Rect& r) { list_.PushClipRect(point(r.x, r.y), point(r.x + r.w, r.y + r.h), true); }

void ImGuiPainter::popClip() { list_.PopClipRect(); }

}  // namespace engine
