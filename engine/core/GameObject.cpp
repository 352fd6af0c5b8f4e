/*
 * Keeps the ownership tree of objects and tells the engine when an object's effective activity
 * changes. An object is held by exactly one list, its parent's children or its scene's roots, and
 * the moves between lists go through detach. Activity depends on the whole parent chain, so
 * setActive and setParent compare it before and after the change and call the engine's wake or
 * sleep on a real difference. Without an engine the tree still works, but nothing is woken, put to
 * sleep or queued for destruction.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (active_ == active) return;
  // Under an inactive parent both values are false, so just the flag changes and no wake or sleep
  // follows.
  bool was = activeInHierarchy();
  active_ = active;
  bool now = activeInHierarchy();
  if (!Engine::exists()) return;
  if (was && !now) Engine::current().sleep(*this);
  if (!was && now) Engine::current().wake(*this);
}

GameObject& GameObject::addChild(std::string name) {
  auto child = std::make_unique<GameObject>(std::move(name));
  child->parent_ = this;
  child->scene_ = scene_;
  children_.push_back(std::move(child));
  return *children_.back();
}

std::unique_ptr<GameObject> GameObject::detach() {
  // The owner is found through parent_ and scene_, so callers must detach before changing either.
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
  if (it == siblings.end()) throw std::logic_error("GameObject '" + name_ + "' is not among its owner's children");
  auto self = std::move(*it);
  siblings.erase(it);
  return self;
}

void GameObject::setParent(GameObject* parent) {
  if (parent == parent_) {
    setAsLastSibling();
    return;
  }
  // The walk starts at the new parent itself, so making an object its own parent throws too.
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) throw std::logic_error("GameObject '" + name_ + "' cannot become a child of its own descendant");
  bool was = activeInHierarchy();
  // Ownership rests in this local until the push below; dropping it would delete the object.
  auto self = detach();
  parent_ = parent;
  if (parent) {
    setSceneRecursive(parent->scene_);
    parent->children_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  bool now = activeInHierarchy();
  if (!Engine::exists()) return;
  if (was && !now) Engine::current().sleep(*this);
  if (!was && now) Engine::current().wake(*this);
}

void GameObject::moveToScene(Scene& scene) {
  if (parent_) throw std::logic_error("Only a root object can move to another scene; '" + name_ + "' has a parent");
  // Activity cannot change here, since a root stays a root, so no wake or sleep is needed.
  auto self = detach();
  setSceneRecursive(&scene);
  scene.roots_.push_back(std::move(self));
}

void GameObject::setSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->setSceneRecursive(scene);
}

int GameObject::siblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::setSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  int from = siblingIndex();
  // The target is the index after removal: in A, B, C, moving A to 2 leaves B, C and inserts at 2,
  // giving B, C, A.
  int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from < 0 || from == to) return;
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(self));
}

// The huge index is clamped to the last position.
void GameObject::setAsLastSibling() { setSiblingIndex(1 << 30); }

GameObject* GameObject::findChild(std::string_view name) const {
  for (auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

GameObject* GameObject::find(std::string_view path) const {
  const GameObject* node = this;
  while (node && !path.empty()) {
    auto slash = path.find('/');
    // Without a slash the substr length is npos, which takes the whole rest. An empty path gives
    // this object.
    node = node->findChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(node);
}

void GameObject::attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  components_.push_back(std::move(component));
  // During construction the wake is left to whoever opened the scope, as the scene loader does
  // once its builder returns.
  if (Engine::exists() && !Engine::current().constructing() && activeInHierarchy()) Engine::current().wake(*this);
}

void GameObject::destroy() {
  if (destroyRequested_) return;
  destroyRequested_ = true;
  if (Engine::exists()) Engine::current().requestDestroy(*this);
}

}  // namespace engine
