#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class Engine;
class Renderer;

// The desktop window: SDL2 with its 2D renderer. It turns mouse, touch and keys into the
// engine's input and presents the draw lists the Renderer built. Set SDL_RENDER_DRIVER=software
// where there is no GPU (the test run does).
class Window {
 public:
  // Throws std::runtime_error with SDL's reason when no window can be opened.
  Window(const char* title, int width, int height, Engine& engine, Renderer& renderer);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  Vec2 pixelSize() const;
  // Gives the window another size in pixels, as a player dragging its edge does.
  void resize(int width, int height);
  // Dispatches pending events; false once the player closed the window.
  bool pumpEvents();
  // Sleeps until an event is waiting or `seconds` have passed; true when an event is waiting.
  bool waitForEvent(double seconds);
  // Whether the window was shown, uncovered or resized since the last call: its picture must
  // be presented again even if the frame did not change.
  bool takeExposed();
  // Shows the frame; with a path, also writes it there as a PNG first. Returns false when
  // the picture could not be written (the reason is logged).
  bool present(const std::optional<std::filesystem::path>& screenshot = std::nullopt);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
