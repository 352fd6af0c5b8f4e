#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Resources by path, below one root folder: texts ("Multilanguage/resource" is
// resource.xml), pictures (".png") and sounds (".ogg" or ".wav"). A path is a resource name,
// never a file system path: one that climbs out of the root ("..") or is absolute finds
// nothing, whatever part of it came from the network.
class Resources {
 public:
  explicit Resources(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  std::optional<std::string> text(std::string_view path) const;
  std::optional<std::filesystem::path> picture(std::string_view path) const;
  std::optional<std::filesystem::path> sound(std::string_view path) const;

  // The folder resources are read from when nothing else is said: $GLOOMWARD_RESOURCES, else
  // the build's resource folder.
  static std::filesystem::path defaultRoot();

 private:
  std::optional<std::filesystem::path> locate(std::string_view path,
                                              std::initializer_list<std::string_view> extensions) const;

  std::filesystem::path root_;
};

}  // namespace engine
