/*
 * Builds, looks up and tears down scenes. Loads and unloads queue as requests, and applyPending
 * carries them out through loadNow and unloadNow. A load runs the registered builder inside a
 * construction scope and wakes the roots afterwards; an unload destroys the roots before dropping
 * the scene. The persistent scene is kept apart from the loaded list, so unloading does not reach
 * it.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Scene::Scene(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}

Scene::~Scene() = default;

GameObject& Scene::createRoot(std::string name) {
  auto root = std::make_unique<GameObject>(std::move(name));
  root->scene_ = this;
  roots_.push_back(std::move(root));
  return *roots_.back();
}

GameObject* Scene::findRoot(std::string_view name) const {
  for (auto& root : roots_)
    if (root->name() == name) return root.get();
  return nullptr;
}

GameObject* Scene::find(std::string_view path) const {
  auto slash = path.find('/');
  GameObject* root = findRoot(path.substr(0, slash));
  // A path without a slash names the root itself, and a missing root gives nullptr.
  if (!root || slash == std::string_view::npos) return root;
  return root->find(path.substr(slash + 1));
}

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", true)) {}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(std::string name, Builder builder) {
  for (auto& [known, b] : builders_)
    if (known == name) {
      // Registering a known name again replaces its builder and keeps its place in the order.
      b = std::move(builder);
      return;
    }
  builders_.emplace_back(std::move(name), std::move(builder));
}

std::vector<std::string> SceneManager::registeredNames() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : builders_) names.push_back(name);
  return names;
}

bool SceneManager::isRegistered(std::string_view name) const {
  return std::any_of(builders_.begin(), builders_.end(), [&](auto& b) { return b.first == name; });
}

void SceneManager::load(std::string name, LoadMode mode) {
  pending_.push_back({Request::Kind::Load, std::move(name), mode});
}

void SceneManager::unload(std::string name) { pending_.push_back({Request::Kind::Unload, std::move(name)}); }

void SceneManager::unloadTop() { pending_.push_back({Request::Kind::UnloadTop, {}}); }

Scene* SceneManager::findScene(std::string_view name) const {
  // Searches from the top, so the newest of several scenes with the same name is found.
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
    if ((*it)->name() == name) return it->get();
  return nullptr;
}

void SceneManager::dontDestroyOnLoad(GameObject& root) {
  // Throws, through moveToScene, for an object of another scene that has a parent.
  if (root.scene() != persistent_.get()) root.moveToScene(*persistent_);
}

void SceneManager::applyPending() {
  while (!pending_.empty()) {
    // The request is taken out of the queue before it runs, because waking or destroying objects
    // may queue more and reallocate the vector. Requests added that way are handled in this same
    // loop.
    Request request = std::move(pending_.front());
    pending_.erase(pending_.begin());
    switch (request.kind) {
      case Request::Kind::Load:
        loadNow(request.name, request.mode);
        break;
      case Request::Kind::Unload: {
        auto it = std::find_if(scenes_.rbegin(), scenes_.rend(), [&](auto& s) { return s->name() == request.name; });
        if (it == scenes_.rend()) {
          Log::warning("Cannot unload scene '" + request.name + "': it is not loaded.");
          break;
        }
        // A reverse iterator's base points one past its element, hence the step. With scenes A, B
        // and a match on B, base() is the end, while next(it).base() is B.
        unloadNow(std::next(it).base());
        break;
      }
      case Request::Kind::UnloadTop:
        if (!scenes_.empty()) unloadNow(std::prev(scenes_.end()));
        break;
    }
  }
}

void SceneManager::loadNow(const std::string& requested, LoadMode mode) {
  std::string name = requested;
  if (!loadedOnce_) {
    // Set before the hook runs and kept even if the load then fails, so the hook gets a single
    // chance.
    loadedOnce_ = true;
    if (firstLoadHook_) name = firstLoadHook_(requested);
    // A scene substituted by the hook is loaded alone, whatever mode was asked for.
    if (name != requested) mode = LoadMode::Single;
  }
  // Looked up before anything is unloaded, so an unknown name leaves the loaded scenes as they
  // are.
  auto builder = std::find_if(builders_.begin(), builders_.end(), [&](auto& b) { return b.first == name; });
  if (builder == builders_.end()) {
    Log::error("Scene '" + name +
               "' is not registered; register it with SceneManager::registerScene before loading it.");
    return;
  }
  if (mode == LoadMode::Single)
    while (!scenes_.empty()) unloadNow(std::prev(scenes_.end()));

  Engine& engine = Engine::current();
  scenes_.push_back(std::make_unique<Scene>(name, false));
  Scene& scene = *scenes_.back();
  {
    // While the scope is open, adding components wakes nothing. It must close before the wake
    // calls below, so that components find the whole scene built.
    Engine::ConstructionScope scope(engine);
    builder->second(scene);
  }
  Log::info("Scene loaded: " + name + (mode == LoadMode::Single ? " (single)" : " (additive)"));
  // A root may move to the persistent scene while it wakes, so walk a copy of the roots.
  std::vector<GameObject*> roots;
  for (auto& root : scene.roots()) roots.push_back(root.get());
  for (GameObject* root : roots) engine.wake(*root);
}

void SceneManager::unloadNow(std::vector<std::unique_ptr<Scene>>::iterator it) {
  Scene* scene = it->get();
  // Copied because the log line below needs the name after the scene is gone.
  std::string name = scene->name();
  while (!scene->roots_.empty()) Engine::current().destroyNow(*scene->roots_.back());
  // The scene is found again by address, since destroying objects runs other code and the iterator
  // passed in might no longer be valid.
  scenes_.erase(std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; }));
  Log::info("Scene unloaded: " + name);
}

void SceneManager::clear() {
  // Queued requests are dropped, not carried out. The persistent scene is emptied last and itself
  // stays in place.
  pending_.clear();
  while (!scenes_.empty()) unloadNow(std::prev(scenes_.end()));
  while (!persistent_->roots_.empty()) Engine::current().destroyNow(*persistent_->roots_.back());
}

}  // namespace engine
