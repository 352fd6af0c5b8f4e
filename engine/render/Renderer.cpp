#include "engine/render/Renderer.h"

#include <imgui.h>

#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ImGuiPainter.h"
#include "engine/ui/Draw.h"

namespace engine {
namespace {

const char* FONT_DIR = "/usr/share/fonts/truetype/dejavu/";

// Glyph sizes baked into the atlas, in pixels; text is drawn from the next size up.
constexpr float BAKED_SIZES[] = {18, 28, 44, 68};

}  // namespace

struct Renderer::Fonts {
  ImGuiContext* context = nullptr;
  std::vector<std::pair<float, ImGuiPainter::FontSet>> sets;
};

Renderer::Renderer() : fonts_(std::make_unique<Fonts>()) {
  fonts_->context = ImGui::CreateContext();
  ImGui::SetCurrentContext(fonts_->context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  std::string regular = std::string(FONT_DIR) + "DejaVuSans.ttf";
  std::string bold = std::string(FONT_DIR) + "DejaVuSans-Bold.ttf";
  bool haveFonts = std::filesystem::exists(regular) && std::filesystem::exists(bold);
  if (!haveFonts) Log::warning("Fonts not found in " + std::string(FONT_DIR) + "; install fonts-dejavu-core. Using the built-in font.");
  for (float size : BAKED_SIZES) {
    ImFontConfig config;
    config.OversampleH = 2;
    config.SizePixels = size;
    ImGuiPainter::FontSet set;
    if (haveFonts) {
      set.regular = io.Fonts->AddFontFromFileTTF(regular.c_str(), size, &config, io.Fonts->GetGlyphRangesDefault());
      set.bold = io.Fonts->AddFontFromFileTTF(bold.c_str(), size, &config, io.Fonts->GetGlyphRangesDefault());
    } else {
      set.regular = set.bold = io.Fonts->AddFontDefault(&config);
    }
    fonts_->sets.emplace_back(size, set);
  }
  unsigned char* pixels = nullptr;
  int w = 0;
  int h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  // A stand-in until a window's backend uploads the atlas.
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(1)));
}

Renderer::~Renderer() { ImGui::DestroyContext(fonts_->context); }

void Renderer::build(Engine& engine, Vec2 viewPixels, float deltaSeconds) {
  ImGui::SetCurrentContext(fonts_->context);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {viewPixels.x, viewPixels.y};
  io.DeltaTime = deltaSeconds > 0 ? deltaSeconds : 1.0f / 60;
  if (beforeFrame_) beforeFrame_();
  ImGui::NewFrame();
  float scale = viewPixels.x / engine.canvasSize().x;
  ImGuiPainter painter(*ImGui::GetBackgroundDrawList(), scale, fonts_->sets, textures_);
  drawCanvases(engine, painter);
  ImGui::Render();
}

int Renderer::vertexCount() const {
  ImDrawData* data = ImGui::GetDrawData();
  return data ? data->TotalVtxCount : 0;
}

}  // namespace engine
