/*
 * Gives the screens static helpers that reach the running game through Engine::current().
 * Navigation either replaces all scenes with a single one or unloads the top one, and GoHome ties
 * that unloading to the release of the locks in LockUtil. The loaders check that a resource exists
 * and turn its absence into an exit or an exception, so callers need no test of their own for
 * pictures and texts. The interface helpers accept null targets and pass over them.
 */
#include "ui/GameUtil.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/DialogUtil.h"
#include "ui/GameSession.h"
#include "ui/LockUtil.h"

namespace gloomward {

using engine::Engine;
using engine::GameObject;
using engine::LoadMode;

namespace {

std::string twoNumbers(const char* format, long long first, long long second) {
  // The format must take exactly two long long values. snprintf cuts the result at 47 characters,
  // which is ample: the longest 64-bit millisecond span has a day count of 12 digits.
  char text[48];
  std::snprintf(text, sizeof text, format, first, second);
  return text;
}

// Answers true when it closed a screen on top, false when it reloaded the home scene.
bool closeTopOrReloadHome() {
  auto& scenes = Engine::current().scenes();
  // With no second scene loaded there is nothing underneath to uncover, so Home is loaded afresh
  // instead of unloading the last scene.
  if (scenes.sceneCount() <= 1) {
    scenes.load("Home", LoadMode::Single);
    return false;
  }
  scenes.unloadTop();
  return true;
}

}  // namespace

void GameUtil::GoSplash() { Engine::current().scenes().load("Splash", LoadMode::Single); }

void GameUtil::GoHome() {
  // The locks are static flags that outlive scenes, so uncovering the scene below has to clear
  // them explicitly. The reload path returns before that and leaves them as they are.
  if (!closeTopOrReloadHome()) return;
  LockUtil::Unlock();
  LockUtil::UnlockMap();
}

void GameUtil::GoHomeWithoutUnlock() { closeTopOrReloadHome(); }

void GameUtil::GoHomeOrDungeon() {
  // The literal must stay equal to GameSession::BATTLE_TYPE. When no battle type was saved, the
  // text reads as empty and the GoHome branch is taken.
  if (GameSession::getString("battle-type") == "dungeon")
    Engine::current().scenes().load("Dungeon", LoadMode::Single);
  else
    GoHome();
}

std::string GameUtil::GetTopSceneName() {
  engine::Scene* top = Engine::current().scenes().topScene();
  // Without a scene the name is empty, so IsTopSceneBattle answers false rather than failing.
  return top ? top->name() : std::string{};
}

bool GameUtil::IsTopSceneBattle() { return GetTopSceneName() == "Battle"; }

GameObject* GameUtil::GetCanvas() {
  Engine& engine = Engine::current();
  if (GameObject* canvas = engine.findObject("Canvas")) return canvas;
  return engine.findObject("CanvasCharInfo");
}

GameObject* GameUtil::GetTopCanvas() {
  auto canvases = Engine::current().findGameObjectsWithTag("Canvas");
  return canvases.empty() ? nullptr : canvases.back();
}

GameObject* GameUtil::GetScript() { return Engine::current().findObject("Script"); }

GameObject* GameUtil::LoadTemplate(const std::string& path, GameObject* parent) {
  Engine& engine = Engine::current();
  if (GameObject* object = engine.templates().instantiate(path, parent)) return object;
  // The game cannot go on without its templates: a missing one is a broken build.
  engine::Log::error("Template not found location=" + path + " (register it with engine::Templates::add)");
  engine.quit(1);
  return nullptr;
}

std::string GameUtil::LoadImage(const std::string& path) {
  // The lookup serves only to prove that the picture exists, so a wrong path fails here, with its
  // name in the message, and not later when something is drawn.
  if (!Engine::current().resources().picture(path)) throw std::runtime_error("Image not found location=" + path);
  return path;  // pictures are drawn by their resource path
}

std::string GameUtil::LoadImage(const std::string& folder, const std::string& name) {
  return LoadImage(folder + "/" + name);
}

std::string GameUtil::LoadText(const std::string& path) {
  auto text = Engine::current().resources().text(path);
  if (!text) throw std::runtime_error("Text not found location=" + path);
  return *text;
}

std::string GameUtil::GetTimeSpanString(std::chrono::milliseconds span) {
  // duration_cast drops the fraction towards zero: -500 ms is already 0, while -1500 ms becomes -1
  // and needs the clamp.
  long long seconds = std::max<long long>(0, std::chrono::duration_cast<std::chrono::seconds>(span).count());
  // For 97200 seconds this gives 1 day and 27 % 24 = 3 hours, so the text is "01d 03h". Smaller
  // units are dropped, not rounded.
  long long days = seconds / 86400;
  long long hours = seconds / 3600 % 24;
  long long minutes = seconds / 60 % 60;
  if (days >= 1) return twoNumbers("%02lldd %02lldh", days, hours);
  if (hours >= 1) return twoNumbers("%02lldh %02lldm", hours, minutes);
  return twoNumbers("%02lldm %02llds", minutes, seconds % 60);
}

std::string GameUtil::GetTimeSpanString(std::int64_t milliseconds) {
  return GetTimeSpanString(std::chrono::milliseconds(milliseconds));
}

std::string GameUtil::GetTimeSpanMS(std::chrono::milliseconds span) {
  long long seconds = std::max<long long>(0, std::chrono::duration_cast<std::chrono::seconds>(span).count());
  // Whole hours vanish: 3725 seconds are 62 minutes, 62 % 60 = 2, and 5 seconds, shown as "02:05".
  return twoNumbers("%02lld:%02lld", seconds / 60 % 60, seconds % 60);
}

std::optional<std::string> GameUtil::FirstLetterToUpper(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::string result = *text;
  // std::toupper is undefined for negative values other than EOF, which a plain char above 127 may
  // be, hence the cast to unsigned char.
  auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
  // The size counts bytes, not letters. The loop also covers the empty text, which has no first
  // character to change.
  if (result.size() < 2) {
    for (char& c : result) c = upper(c);
  } else {
    result[0] = upper(result[0]);
  }
  return result;
}

int GameUtil::Rnd(int min, int max) {
  // The standard distribution requires min <= max and is undefined otherwise, so the order is
  // checked first. Equal ends are allowed and always give that value.
  if (min > max)
    throw std::invalid_argument("GameUtil::Rnd needs min <= max, got " + std::to_string(min) + " and " +
                                std::to_string(max));
  return std::uniform_int_distribution<int>(min, max)(engine::Random::generator());
}

float GameUtil::RndFloat(float min, float max) {
  if (min > max)
    throw std::invalid_argument("GameUtil::RndFloat needs min <= max, got " + std::to_string(min) + " and " +
                                std::to_string(max));
  // Unlike Rnd, the range is half open: max itself is excluded by definition, although rounding to
  // float may still produce it.
  return std::uniform_real_distribution<float>(min, max)(engine::Random::generator());
}

void GameUtil::SetActive(GameObject* object, bool active) {
  if (object) object->setActive(active);
}

void GameUtil::SetActive(engine::Component* component, bool active) {
  if (component) component->gameObject().setActive(active);
}

void GameUtil::SetText(engine::Label* label, const std::string& text) {
  // A label that is not active drops the text instead of keeping it for later, so show its object
  // before setting the text.
  if (label && label->gameObject().activeInHierarchy()) label->text = text;
}

void GameUtil::SetText(engine::Label* label, int value) { SetText(label, std::to_string(value)); }

void GameUtil::FillAmount(engine::Image* image, float value) {
  if (image) image->fillAmount = value;
}

void GameUtil::SetLast(GameObject* object) {
  if (object) object->setAsLastSibling();
}

void GameUtil::BringToTop(GameObject* object) {
  if (object) object->setSiblingIndex(99);
}

void GameUtil::ZeroLocation(GameObject* object) {
  if (!object) return;
  object->transform().localPosition = {};
  object->transform().localEulerAngles = {};
  object->setActive(true);
}

void GameUtil::RemoveAllChildren(GameObject* object) {
  if (!object) return;
  // This is a reference to the object's own list, not a copy, so the loop relies on destroy()
  // leaving that list unchanged while it runs.
  const auto& children = object->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->destroy();
}

// Compares only the start of the name, and only among direct children. The first match in child
// order wins, and an empty prefix matches the first child.
GameObject* GameUtil::FindContains(GameObject* parent, const std::string& prefix) {
  if (!parent) return nullptr;
  for (auto& child : parent->children())
    if (child->name().starts_with(prefix)) return child.get();
  return nullptr;
}

void GameUtil::SetParentSize(GameObject* child, GameObject* parent, float heightOffset, float bottomOffset) {
  if (!child || !parent) return;
  Engine::current().layout();  // the child's height follows its content only after a layout pass
  // A child 200 high with offsets 20 and 10 gives 230; if the parent's offsetMin.y is 50, its
  // offsetMax.y becomes 280.
  float height = child->worldRect().h + heightOffset + bottomOffset;
  engine::RectTransform& rect = parent->rect();
  rect.offsetMax.y = rect.offsetMin.y + height;  // the top edge stays where it is
}

void GameUtil::Check(bool condition, const std::function<void()>& action) {
  // An empty std::function counts as no action; calling it would throw std::bad_function_call.
  if (condition && action) action();
}

void GameUtil::DefaultError(const std::string& message) {
  // The dialog must be requested before the throw, which leaves the function.
  DialogUtil::ShowConnectionDialog();
  throw std::runtime_error(message);
}

}  // namespace gloomward
