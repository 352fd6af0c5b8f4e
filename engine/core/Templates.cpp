/*
 * Keeps a table of builder functions by path and turns an entry into a live object: the object is
 * first created bare under a parent or a scene, then filled in by its builder, and woken last.
 */
#include "engine/core/Templates.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// Adding a path that is already there replaces its builder.
void Templates::add(std::string path, Builder builder) { builders_[std::move(path)] = std::move(builder); }

bool Templates::has(std::string_view path) const { return builders_.find(path) != builders_.end(); }

std::vector<std::string> Templates::paths() const {
  std::vector<std::string> paths;
  for (const auto& [path, builder] : builders_) paths.push_back(path);
  return paths;
}

GameObject* Templates::instantiate(std::string_view path, GameObject* parent) {
  auto it = builders_.find(path);
  if (it == builders_.end()) return nullptr;
  Engine& engine = Engine::current();
  // "Prefabs/panels/lock" gives the name "lock"; a path without a slash is the name as it stands.
  auto slash = path.rfind('/');
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  GameObject* object = nullptr;
  {
    Engine::ConstructionScope scope(engine);
    if (parent) {
      object = &parent->addChild(name);
    } else {
      Scene* scene = engine.scenes().topScene();
      object = &(scene ? *scene : engine.scenes().persistent()).createRoot(name);
    }
    it->second(*object);
  }
  engine.wake(*object);
  return object;
}

}  // namespace engine
