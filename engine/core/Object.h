#pragma once

#include <cstdint>

namespace engine {

using ObjectId = std::uint64_t;

// Base of everything the engine owns (objects and components). Each has an id that is never
// reused, so a Ref can tell a living object from one that is gone.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId instanceId() const { return id_; }

  // The living object with this id, or nullptr.
  static Object* find(ObjectId id);

 private:
  ObjectId id_;
};

// A weak reference by id: reads as empty once its object has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object) : id_(object ? object->instanceId() : 0) {}  // NOLINT: implicit by design
  Ref(T& object) : id_(object.instanceId()) {}                // NOLINT

  T* get() const { return id_ == 0 ? nullptr : dynamic_cast<T*>(Object::find(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { id_ = 0; }
  ObjectId id() const { return id_; }
  bool operator==(const Ref&) const = default;

 private:
  ObjectId id_ = 0;
};

}  // namespace engine
