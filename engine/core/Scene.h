#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// A loaded scene: a named list of root objects.
class Scene {
 public:
  Scene(std::string name, bool persistent);
  ~Scene();

  const std::string& name() const { return name_; }
  // The scene that holds objects surviving every scene change.
  bool persistent() const { return persistent_; }

  GameObject& createRoot(std::string name);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* findRoot(std::string_view name) const;
  // A root's name followed by child names, joined by "/".
  GameObject* find(std::string_view path) const;

 private:
  friend class GameObject;
  friend class SceneManager;

  std::string name_;
  bool persistent_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

enum class LoadMode { Single, Additive };

// Scenes registered by name and loaded alone (everything but persistent objects goes) or on
// top of the others. Loads and unloads take effect at the end of the current frame, so the
// code that asks for them finishes first; each is logged as "Scene loaded: NAME (single)",
// "Scene loaded: NAME (additive)" or "Scene unloaded: NAME".
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  // Runs once, before the first scene loads, with the name of the scene about to load; answers
  // the scene to load instead (the same name to keep it).
  using FirstLoadHook = std::function<std::string(const std::string& sceneName)>;

  SceneManager();
  ~SceneManager();

  void registerScene(std::string name, Builder builder);
  bool isRegistered(std::string_view name) const;
  // The registered names, in the order they were registered.
  std::vector<std::string> registeredNames() const;
  void setFirstLoadHook(FirstLoadHook hook) { firstLoadHook_ = std::move(hook); }

  void load(std::string name, LoadMode mode);
  // Unloads the topmost loaded scene with this name.
  void unload(std::string name);
  void unloadTop();

  // Loaded scenes, bottom to top, without the persistent one.
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  std::size_t sceneCount() const { return scenes_.size(); }
  Scene* topScene() const { return scenes_.empty() ? nullptr : scenes_.back().get(); }
  Scene* findScene(std::string_view name) const;
  Scene& persistent() { return *persistent_; }
  const Scene& persistent() const { return *persistent_; }
  // Moves a root object (and its children) into the persistent scene.
  void dontDestroyOnLoad(GameObject& root);

  bool hasPending() const { return !pending_.empty(); }
  // Carries out the queued loads and unloads, in the order they were asked for.
  void applyPending();
  // Destroys every scene, persistent one included (engine shutdown).
  void clear();

 private:
  struct Request {
    enum class Kind { Load, Unload, UnloadTop } kind;
    std::string name;
    LoadMode mode = LoadMode::Single;
  };

  void loadNow(const std::string& name, LoadMode mode);
  void unloadNow(std::vector<std::unique_ptr<Scene>>::iterator it);

  std::vector<std::pair<std::string, Builder>> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  std::vector<Request> pending_;
  FirstLoadHook firstLoadHook_;
  bool loadedOnce_ = false;
};

}  // namespace engine
