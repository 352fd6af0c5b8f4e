#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Object templates registered by resource path ("Prefabs/panels/lock").
class Templates {
 public:
  using Builder = std::function<void(GameObject& root)>;

  void add(std::string path, Builder builder);
  bool has(std::string_view path) const;
  // The registered paths, in order.
  std::vector<std::string> paths() const;

  // A new object built from the template, named after the path's last segment, made the last
  // child of `parent` (nullptr: a root of the topmost scene). nullptr when no template has
  // this path.
  GameObject* instantiate(std::string_view path, GameObject* parent = nullptr);

 private:
  std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace engine
