#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of a scene: name, tag, active flag, transform, interface rectangle, children and
// components. Objects are owned by their parent or, for roots, by their scene.
class GameObject final : public Object {
 public:
  explicit GameObject(std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  RectTransform& rect() { return rect_; }
  const RectTransform& rect() const { return rect_; }
  // Where the last layout pass put the object, in canvas units.
  const Rect& worldRect() const { return worldRect_; }
  void setWorldRect(const Rect& rect) { worldRect_ = rect; }

  GameObject* parent() const { return parent_; }
  Scene* scene() const { return scene_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  GameObject& addChild(std::string name);
  // Moves this object under `parent` (nullptr: a root of its scene), keeping its local
  // layout. It becomes the last child.
  void setParent(GameObject* parent);
  // Moves a root object to the end of another scene's roots.
  void moveToScene(Scene& scene);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();

  // The descendant named by child names joined by "/" ("panel/btnOk"); nullptr when absent.
  GameObject* find(std::string_view path) const;
  GameObject* findChild(std::string_view name) const;

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    collect<T>(found, includeInactive);
    return found;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Destruction happens at the end of the frame, with the object's children.
  void destroy();
  bool destroyRequested() const { return destroyRequested_; }

 private:
  friend class Scene;
  friend class Engine;

  template <class T>
  void collect(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    for (auto& child : children_) child->template collect<T>(found, includeInactive);
  }
  void attach(std::unique_ptr<Component> component);
  std::unique_ptr<GameObject> detach();
  void setSceneRecursive(Scene* scene);

  std::string name_;
  std::string tag_;
  bool active_ = true;
  bool destroyRequested_ = false;
  Transform transform_;
  RectTransform rect_;
  Rect worldRect_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
