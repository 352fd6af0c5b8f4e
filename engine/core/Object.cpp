#include "engine/core/Object.h"

#include <unordered_map>

namespace engine {
namespace {

// Main thread only, like everything the engine owns.
std::unordered_map<ObjectId, Object*>& registry() {
  static std::unordered_map<ObjectId, Object*> objects;
  return objects;
}

ObjectId nextId = 1;

}  // namespace

Object::Object() : id_(nextId++) { registry().emplace(id_, this); }

Object::~Object() { registry().erase(id_); }

Object* Object::find(ObjectId id) {
  auto it = registry().find(id);
  return it == registry().end() ? nullptr : it->second;
}

}  // namespace engine
