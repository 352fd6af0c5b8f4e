/*
 * Reads and parses the server's shipped JSON content, as a whole file or as one item looked up by
 * id.
 */
#include "tests/server/support/ShippedContent.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace gloomward::test {

Json shippedContent(const std::string& file) {
  const std::filesystem::path path = std::filesystem::path(GLOOMWARD_CONTENT_DIR) / file;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("Cannot read the shipped content file " + path.string());
  return Json::parse(in);
}

Json shippedItem(const std::string& id) {
  // The file is parsed anew on each call, and the first match is returned as a copy.
  for (const Json& item : shippedContent("items.json")) {
    if (item.at("id") == id) return item;
  }
  throw std::runtime_error("The shipped items.json has no item " + id);
}

}  // namespace gloomward::test
