#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gloomward {

// Base of a component that exists once and survives scene changes (the scheduler, the
// connection watch): the first to wake becomes `instance` and its root moves to the
// persistent scene; a later copy, such as the one a reloaded scene builds again, destroys
// its own object. Derived classes that override awake call PersistentSingleton<T>::awake first.
template <class T>
class PersistentSingleton : public engine::Component {
 public:
  static inline engine::Ref<T> instance;

  void awake() override {
    T* self = static_cast<T*>(this);
    if (T* living = instance.get(); living && living != self) {
      gameObject().destroy();
      return;
    }
    instance = self;
    engine::GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    engine::Engine::current().scenes().dontDestroyOnLoad(*root);
  }
};

}  // namespace gloomward
