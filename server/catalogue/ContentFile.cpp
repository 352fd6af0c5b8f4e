/*
 * Reads and parses one content file and reports trouble as a ContentError carrying its name. The
 * constructor does all the file work, so the reading templates and forbidKey only look at the
 * parsed root_.
 */
#include "server/catalogue/ContentFile.h"

#include "server/util/Files.h"

namespace gloomward::server {

ContentFile::ContentFile(const std::filesystem::path& folder, std::string name) : name_(std::move(name)) {
  std::string text;
  try {
    text = readFile(folder / name_);
  } catch (const std::runtime_error& error) {
    fail("", error.what());
  }
  try {
    root_ = Json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    fail("", std::string("does not parse: ") + error.what());
  }
}

// Looks at the top-level object, or at each object in a top-level array; keys nested deeper are
// not searched.
void ContentFile::forbidKey(const std::string& key, const std::string& reason) const {
  if (root_.is_object() && root_.contains(key)) fail("", "the key \"" + key + "\" " + reason);
  if (!root_.is_array()) return;
  for (size_t i = 0; i < root_.size(); ++i) {
    if (root_[i].is_object() && root_[i].contains(key)) {
      fail(entryLabel(root_[i], i), "the key \"" + key + "\" " + reason);
    }
  }
}

void ContentFile::fail(const std::string& entry, const std::string& problem) const {
  throw ContentError(name_, entry, problem);
}

// The position counts from 1, followed by the first of id, sku and name holding a text or whole
// number. The third entry with id 12 becomes "#3 (id=12)".
std::string ContentFile::entryLabel(const Json& entry, size_t index) {
  std::string label = "#" + std::to_string(index + 1);
  if (!entry.is_object()) return label;
  for (const char* key : {"id", "sku", "name"}) {
    const auto found = entry.find(key);
    if (found == entry.end() || !(found->is_string() || found->is_number_integer())) continue;
    const std::string value = found->is_string() ? found->template get<std::string>() : found->dump();
    return label + " (" + key + "=" + value + ")";
  }
  return label;
}

}  // namespace gloomward::server
