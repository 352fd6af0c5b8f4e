#pragma once

#include <vector>

namespace gloomward {

// A top-level list never travels bare: it is the object {"items": [...]}.
template <typename T>
struct Wrapper {
  std::vector<T> items;
};

template <typename BasicJsonType, typename T>
void to_json(BasicJsonType& j, const Wrapper<T>& wrapper) {
  j = BasicJsonType::object();
  j["items"] = wrapper.items;
}

// A bare array is not a wrapper and fails (type error); an object without "items" is empty.
template <typename BasicJsonType, typename T>
void from_json(const BasicJsonType& j, Wrapper<T>& wrapper) {
  wrapper.items = j.value("items", std::vector<T>{});
}

}  // namespace gloomward
