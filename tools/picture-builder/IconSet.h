#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace picture_builder {

// One icon of an Iconify JSON set: SVG elements drawn in the box (left, top, width, height).
struct Icon {
  std::string body;
  double left = 0;
  double top = 0;
  double width = 16;
  double height = 16;
};

// The icons of one Iconify JSON file ("icons": {name: {"body", optional size}}, with the
// default size at the top level).
class IconSet {
 public:
  // Throws BuildError when the file cannot be read or is not an Iconify icon set.
  static IconSet load(const std::filesystem::path& file);

  // nullptr when the set has no icon of that name.
  const Icon* find(const std::string& name) const;

  // Up to `limit` icon names that contain a word (three letters or more, words split at "-")
  // of `name`, those holding the most words first: suggestions for a misspelt name.
  std::vector<std::string> namesSharingAWord(const std::string& name, std::size_t limit) const;

 private:
  std::map<std::string, Icon> icons_;
};

}  // namespace picture_builder
