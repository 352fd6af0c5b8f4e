#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Engine;

// Gives the renderer a drawable texture for a picture path; nullptr when it has none.
class TextureSource {
 public:
  virtual ~TextureSource() = default;
  virtual void* texture(std::string_view picturePath) = 0;
};

// Builds each frame's draw lists with Dear ImGui from the canvases' widgets. It needs no
// window: headless runs and benchmarks build the same lists, a Window presents them.
class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void setTextures(TextureSource* textures) { textures_ = textures; }
  // Called right before each ImGui frame starts (a window's backend prepares its textures).
  void setBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }

  // Builds the frame for the engine's view (its size and canvas scaler).
  void build(Engine& engine, float deltaSeconds);
  // Vertices in the last built frame: zero means nothing was drawn.
  int vertexCount() const;
  // A digest of the last built frame: two frames with the same digest show the same picture,
  // so a window need not present the second.
  std::uint64_t frameDigest() const;

 private:
  struct Fonts;
  TextureSource* textures_ = nullptr;
  std::function<void()> beforeFrame_;
  std::unique_ptr<Fonts> fonts_;
};

}  // namespace engine
