/*
 * Owns the ImGui context and its font atlas, and runs one ImGui frame for each build. The
 * constructor bakes the fonts, which needs no window; build then lets the canvases paint into the
 * background draw list and closes the frame. The vertex count and the digest read the draw data
 * that ImGui keeps after that, so they describe the latest build.
 */
#include "engine/render/Renderer.h"

#include <filesystem>
#include <imgui.h>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ImGuiPainter.h"
#include "engine/ui/Draw.h"

namespace engine {
namespace {

const char* FONT_DIR = "/usr/share/fonts/truetype/dejavu/";

// Glyph sizes baked into the atlas, in pixels; text is drawn from the next size up.
constexpr float BAKED_SIZES[] = {10, 13, 18, 28, 44, 68};

}  // namespace

// The sets are filled in the order of BAKED_SIZES, which must stay ascending for ImGuiPainter's
// font search.
struct Renderer::Fonts {
  ImGuiContext* context = nullptr;
  std::vector<std::pair<float, ImGuiPainter::FontSet>> sets;
};

Renderer::Renderer() : fonts_(std::make_unique<Fonts>()) {
  fonts_->context = ImGui::CreateContext();
  ImGui::SetCurrentContext(fonts_->context);
  ImGuiIO& io = ImGui::GetIO();
  // With null names ImGui keeps no settings or log file on disk.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // Draw lists of more than 65,536 vertices (a city's map) go out in parts, headless as in a
  // window, whose SDL_Renderer backend draws the parts; without it ImGui stops the program.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  std::string regular = std::string(FONT_DIR) + "DejaVuSans.ttf";
  std::string bold = std::string(FONT_DIR) + "DejaVuSans-Bold.ttf";
  // Both files must be there: if one is missing, both weights use the built-in font and bold looks
  // like regular.
  bool haveFonts = std::filesystem::exists(regular) && std::filesystem::exists(bold);
  if (!haveFonts)
    Log::warning("Fonts not found in " + std::string(FONT_DIR) +
                 "; install fonts-dejavu-core. Using the built-in font.");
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
  // Asking for the pixels also builds the atlas, which has to happen before the first NewFrame.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  // A stand-in until a window's backend uploads the atlas.
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(1)));
}

Renderer::~Renderer() { ImGui::DestroyContext(fonts_->context); }

void Renderer::build(Engine& engine, float deltaSeconds) {
  ImGui::SetCurrentContext(fonts_->context);
  ImGuiIO& io = ImGui::GetIO();
  Vec2 viewPixels = engine.view().viewPixels();
  io.DisplaySize = {viewPixels.x, viewPixels.y};
  // ImGui expects time to advance between frames, so a zero or negative step counts as a sixtieth
  // of a second.
  io.DeltaTime = deltaSeconds > 0 ? deltaSeconds : 1.0f / 60;
  if (beforeFrame_) beforeFrame_();
  ImGui::NewFrame();
  ImGuiPainter painter(*ImGui::GetBackgroundDrawList(), engine.view(), fonts_->sets, textures_);
  drawCanvases(engine, painter);
  // Finishes the draw lists; GetDrawData has this frame's result from here on.
  ImGui::Render();
}

int Renderer::vertexCount() const {
  ImDrawData* data = ImGui::GetDrawData();
  return data ? data->TotalVtxCount : 0;
}

// Hashes what decides the picture: display size, vertices, indices and each command's clip,
// texture and ranges. Textures count by their id, not by their pixels. Without draw data the
// digest is 0.
std::uint64_t Renderer::frameDigest() const {
  ImDrawData* data = ImGui::GetDrawData();
  if (!data) return 0;
  auto bytes = [](const auto& vector) {
    return std::string_view(reinterpret_cast<const char*>(vector.Data), vector.Size * sizeof(vector.Data[0]));
  };
  std::hash<std::string_view> hash;
  std::uint64_t digest = hash(std::string_view(reinterpret_cast<const char*>(&data->DisplaySize), sizeof(ImVec2)));
  // The running digest is part of each step, so the same pieces in another order give another
  // result.
  auto mix = [&digest](std::uint64_t h) { digest ^= h + 0x9e3779b97f4a7c15ULL + (digest << 6) + (digest >> 2); };
  for (int i = 0; i < data->CmdListsCount; ++i) {
    const ImDrawList& list = *data->CmdLists[i];
    mix(hash(bytes(list.VtxBuffer)));
    mix(hash(bytes(list.IdxBuffer)));
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      mix(hash(std::string_view(reinterpret_cast<const char*>(&cmd.ClipRect), sizeof cmd.ClipRect)));
      mix(reinterpret_cast<std::uintptr_t>(cmd.TextureId));
      mix((std::uint64_t{cmd.VtxOffset} << 32) ^ cmd.IdxOffset);
      mix(cmd.ElemCount);
    }
  }
  return digest;
}

}  // namespace engine
