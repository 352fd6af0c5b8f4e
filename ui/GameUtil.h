#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace gloomward {

// Scene navigation, resource loading, text and time formats, random numbers and null-safe
// interface setters shared by every screen.
class GameUtil {
 public:
  // Navigation.
  static void GoSplash();
  // Only one scene loaded: load "Home" alone; otherwise unload the topmost scene and release
  // the UI lock and the map lock.
  static void GoHome();
  static void GoHomeWithoutUnlock();
  // "battle-type" "dungeon": load "Dungeon" alone; otherwise GoHome.
  static void GoHomeOrDungeon();
  static std::string GetTopSceneName();
  static bool IsTopSceneBattle();
  // The object named "Canvas", else "CanvasCharInfo"; nullptr when neither exists.
  static engine::GameObject* GetCanvas();
  // The last object tagged "Canvas" in the engine's tag search: the canvas of the screen
  // opened most recently.
  static engine::GameObject* GetTopCanvas();
  static engine::GameObject* GetScript();

  // Resources. A missing template logs an error naming the path and quits the application
  // (answers nullptr). A missing picture or text throws std::runtime_error
  // "Image not found location={path}" / "Text not found location={path}".
  static engine::GameObject* LoadTemplate(const std::string& path, engine::GameObject* parent = nullptr);
  static std::string LoadImage(const std::string& path);
  static std::string LoadImage(const std::string& folder, const std::string& name);
  static std::string LoadText(const std::string& path);

  // "01d 03h", "02h 00m" or "59m 05s": the two largest units of the span. A negative span
  // (a countdown already over) reads as zero.
  static std::string GetTimeSpanString(std::chrono::milliseconds span);
  static std::string GetTimeSpanString(std::int64_t milliseconds);
  // "MM:SS" of the span's minutes (within the hour) and seconds (the battle timer).
  static std::string GetTimeSpanMS(std::chrono::milliseconds span);
  // The first character in upper case; a text shorter than 2 characters entirely.
  static std::optional<std::string> FirstLetterToUpper(const std::optional<std::string>& text);

  // Random numbers, from engine::Random so tests can seed them.
  // Throw std::invalid_argument when min > max, std::out_of_range for an empty list.
  static int Rnd(int min, int max);  // both ends included
  static float RndFloat(float min, float max);
  template <class T>
  static const T& Sample(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("GameUtil::Sample needs a list with at least one element");
    return list[static_cast<std::size_t>(Rnd(0, static_cast<int>(list.size()) - 1))];
  }

  // Null-safe setters: each does nothing when its target is absent.
  static void SetActive(engine::GameObject* object, bool active);
  static void SetActive(engine::Component* component, bool active);    // the component's object
  static void SetText(engine::Label* label, const std::string& text);  // only when the label is shown
  static void SetText(engine::Label* label, int value);
  static void FillAmount(engine::Image* image, float value);
  static void SetLast(engine::GameObject* object);
  static void BringToTop(engine::GameObject* object);         // sibling position 99
  static void ZeroLocation(engine::GameObject* object);       // origin, no rotation, visible
  static void RemoveAllChildren(engine::GameObject* object);  // last first
  static engine::GameObject* FindContains(engine::GameObject* parent, const std::string& prefix);
  static void SetParentSize(engine::GameObject* child, engine::GameObject* parent, float heightOffset,
                            float bottomOffset);
  static void Check(bool condition, const std::function<void()>& action);
  // Shows the connection dialog, then throws std::runtime_error(message).
  [[noreturn]] static void DefaultError(const std::string& message);
};

}  // namespace gloomward
