/*
 * Connects an SDL window to the engine in both directions. Inwards, pumpEvents converts mouse,
 * touch and key events to canvas positions and engine keys and passes them to Input, and size
 * changes go to the engine's view. Outwards, present draws the ImGui data left by the Renderer's
 * last build, with pictures loaded through a texture cache. The constructor hooks that cache and
 * the ImGui backend into the Renderer, and the destructor unhooks them, so the Renderer and the
 * Engine must outlive the window.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Input.h"

namespace engine {
namespace {

struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

// Pictures become SDL textures on first use and stay for the window's life.
class SdlTextures : public TextureSource {
 public:
  SdlTextures(SDL_Renderer* renderer, Engine& engine) : renderer_(renderer), engine_(engine) {}

  void* texture(std::string_view picturePath) override {
    std::string key(picturePath);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    // A picture that failed once is remembered, so it is neither loaded again nor logged again
    // every frame.
    if (missing_.count(key)) return nullptr;
    auto file = engine_.resources().picture(picturePath);
    SDL_Texture* texture = file ? IMG_LoadTexture(renderer_, file->c_str()) : nullptr;
    if (!texture) {
      Log::warning("Picture not drawn: " + key +
                   (file ? std::string(" (") + IMG_GetError() + ")" : " is not among the resources"));
      missing_.insert(key);
      return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // The map takes ownership; callers get a plain pointer that stays valid as long as this cache
    // does.
    return textures_.emplace(key, texture).first->second.get();
  }

 private:
  SDL_Renderer* renderer_;
  Engine& engine_;
  std::map<std::string, std::unique_ptr<SDL_Texture, TextureDeleter>> textures_;
  std::set<std::string> missing_;
};

// The walking key of a key press; W, A, S and D are letters while a field is being typed in.
std::optional<ArrowKey> arrowOf(SDL_Keycode key, bool typing) {
  static const std::map<SDL_Keycode, ArrowKey> arrows = {
      {SDLK_UP, ArrowKey::Up}, {SDLK_DOWN, ArrowKey::Down}, {SDLK_LEFT, ArrowKey::Left}, {SDLK_RIGHT, ArrowKey::Right}};
  static const std::map<SDL_Keycode, ArrowKey> letters = {
      {SDLK_w, ArrowKey::Up}, {SDLK_s, ArrowKey::Down}, {SDLK_a, ArrowKey::Left}, {SDLK_d, ArrowKey::Right}};
  if (auto arrow = arrows.find(key); arrow != arrows.end()) return arrow->second;
  // Arrow keys were handled above, so they count even while typing; letters do so only outside a
  // field.
  if (auto letter = letters.find(key); !typing && letter != letters.end()) return letter->second;
  return std::nullopt;
}

}  // namespace

struct Window::State {
  Engine& engine;
  Renderer& renderer;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdlRenderer = nullptr;
  std::unique_ptr<SdlTextures> textures;
  // Starts true, so the first takeExposed asks for a picture.
  bool exposed = true;

  // Mouse positions are window points; with a high-density display a point is several pixels.
  Vec2 toCanvas(float x, float y) const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // In a window 800 points wide with a view of 1600 pixels, x = 100 becomes pixel 200 before the
    // canvas scaler is applied. A size of 0 is replaced by 1 to avoid dividing by zero.
    Vec2 pixels = engine.view().viewPixels();
    return engine.view().toCanvas(
        {x * pixels.x / static_cast<float>(w > 0 ? w : 1), y * pixels.y / static_cast<float>(h > 0 ? h : 1)});
  }
};

Window::Window(const char* title, int width, int height, Engine& engine, Renderer& renderer)
    : state_(std::make_unique<State>(State{engine, renderer, nullptr, nullptr, nullptr})) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("Cannot start SDL video (is a display available? try xvfb-run): ") +
                             SDL_GetError());
  IMG_Init(IMG_INIT_PNG);
  // The software renderer draws into the window's own pixels; letting SDL put them on screen
  // through a GL texture as well costs about as much again where GL itself runs in software.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  state_->window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!state_->window) throw std::runtime_error(std::string("Cannot open the game window: ") + SDL_GetError());
  state_->sdlRenderer = SDL_CreateRenderer(state_->window, -1, SDL_RENDERER_PRESENTVSYNC);
  // The first attempt takes whichever driver SDL picks, synchronised to the display; the software
  // renderer is the fallback when that fails.
  if (!state_->sdlRenderer) state_->sdlRenderer = SDL_CreateRenderer(state_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!state_->sdlRenderer)
    throw std::runtime_error(std::string("Cannot create a renderer for the window: ") + SDL_GetError());
  ImGui_ImplSDLRenderer_Init(state_->sdlRenderer);
  state_->textures = std::make_unique<SdlTextures>(state_->sdlRenderer, engine);
  renderer.setTextures(state_->textures.get());
  // The backend creates its device objects, the font texture among them, when its frame starts, so
  // this has to run before ImGui::NewFrame.
  renderer.setBeforeFrame([] { ImGui_ImplSDLRenderer_NewFrame(); });
  // The size comes from the renderer's output, so this can happen only once the renderer exists.
  engine.setViewSize(pixelSize());
}

Window::~Window() {
  // The order matters. The Renderer lets go of the textures and the hook first, then the textures
  // and the backend's own objects are released while the SDL renderer they belong to still exists,
  // and the renderer goes before its window.
  state_->renderer.setTextures(nullptr);
  state_->renderer.setBeforeFrame(nullptr);
  state_->textures.reset();
  ImGui_ImplSDLRenderer_Shutdown();
  if (state_->sdlRenderer) SDL_DestroyRenderer(state_->sdlRenderer);
  if (state_->window) SDL_DestroyWindow(state_->window);
  IMG_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 Window::pixelSize() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(state_->sdlRenderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::resize(int width, int height) {
  SDL_SetWindowSize(state_->window, width, height);
  // The view is updated at once, so a frame built right after this call has the new size without
  // waiting for the resize event.
  state_->engine.setViewSize(pixelSize());
  state_->exposed = true;
}

// Empties the queue on each call. On a quit event it returns at once and leaves later events
// unread.
bool Window::pumpEvents() {
  Input& input = state_->engine.input();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) input.pointerDown(state_->toCanvas(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) input.pointerUp(state_->toCanvas(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        input.pointerMove(state_->toCanvas(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEWHEEL: {
        int x = 0;
        int y = 0;
        // The position is asked for separately, in window points like the other mouse events.
        SDL_GetMouseState(&x, &y);
        input.scroll(state_->toCanvas(x, y), static_cast<float>(e.wheel.y));
        break;
      }
      // Fingers come as fractions of the window.
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(state_->window, &w, &h);
        // Fractions are multiplied back to window points, because toCanvas expects those: 0.5 in a
        // window 800 wide becomes 400.
        const Vec2 at = state_->toCanvas(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
        if (e.type == SDL_FINGERDOWN) input.touchDown(e.tfinger.fingerId, at);
        if (e.type == SDL_FINGERMOTION) input.touchMove(e.tfinger.fingerId, at);
        if (e.type == SDL_FINGERUP) input.touchUp(e.tfinger.fingerId);
        break;
      }
      case SDL_TEXTINPUT:
        input.text(e.text.text);
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_BACKSPACE) input.key(Key::Backspace);
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) input.key(Key::Enter);
        if (e.key.keysym.sym == SDLK_ESCAPE) input.key(Key::Escape);
        // A focused field means typing, so W, A, S and D do not start a walk then.
        if (auto arrow = arrowOf(e.key.keysym.sym, input.focused() != nullptr)) input.setArrowHeld(*arrow, true);
        break;
      case SDL_KEYUP:
        // Releases pass false for typing: a letter pressed before a field took the focus must
        // still end its walk when it is let go.
        if (auto arrow = arrowOf(e.key.keysym.sym, false)) input.setArrowHeld(*arrow, false);
        break;
      case SDL_WINDOWEVENT:
        // SDL sends this event whether the player or the program changed the size.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) state_->engine.setViewSize(pixelSize());
        // Keys let go in another window never come up here: nobody walks on by themselves.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
          for (ArrowKey arrow : {ArrowKey::Up, ArrowKey::Down, ArrowKey::Left, ArrowKey::Right})
            input.setArrowHeld(arrow, false);
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
          state_->exposed = true;
        break;
      default:
        break;
    }
  }
  return true;
}

bool Window::waitForEvent(double seconds) {
  // Rounding up keeps a short wait from becoming zero, which would make the caller spin: 0.0004
  // seconds wait 1 millisecond. Waits are limited to 10 seconds, and negative ones become 0.
  int milliseconds = static_cast<int>(std::ceil(std::clamp(seconds, 0.0, 10.0) * 1000));
  // With a null event SDL leaves the event in the queue, where pumpEvents then finds it.
  return SDL_WaitEventTimeout(nullptr, milliseconds) == 1;
}

// Reads and clears the flag in one step, so each exposure is reported once.
bool Window::takeExposed() { return std::exchange(state_->exposed, false); }

bool Window::present(const std::optional<std::filesystem::path>& screenshot) {
  SDL_Renderer* r = state_->sdlRenderer;
  SDL_SetRenderDrawColor(r, 14, 11, 16, 255);
  SDL_RenderClear(r);
  // Needs a frame finished by Renderer::build.
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
  bool written = true;
  if (screenshot) {
    Vec2 size = pixelSize();
    int w = static_cast<int>(size.x);
    int h = static_cast<int>(size.y);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    // The checks stop at the first failure, so a surface that could not be created is not touched.
    // The pixels are read before SDL_RenderPresent, after which the back buffer's contents are no
    // longer defined.
    written = surface &&
              SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels, surface->pitch) == 0 &&
              IMG_SavePNG(surface, screenshot->c_str()) == 0;
    if (!written) Log::error("Cannot write the screenshot " + screenshot->string() + ": " + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
  }
  SDL_RenderPresent(r);
  return written;
}

}  // namespace engine
