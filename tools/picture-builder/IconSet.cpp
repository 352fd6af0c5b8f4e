/*
 * Reads an Iconify JSON file into a map of icons by name and answers lookups in it. Loading fills
 * in each icon's box from the file's top-level values, so a lookup needs no further merging. When
 * a name is not found, a word search over the same map offers similar names.
 */
#include "IconSet.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "BuildError.h"

namespace picture_builder {

IconSet IconSet::load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw BuildError("cannot read the icon set " + file.string());
  // Shared by the error messages below, so each one also says what form the file should have.
  const std::string expected = " as an Iconify icon set ({\"icons\": {name: {\"body\": ...}}})";
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw BuildError("cannot parse " + file.string() + expected + ": " + e.what());
  }
  if (!json.is_object() || !json.contains("icons") || !json["icons"].is_object()) {
    throw BuildError("cannot read " + file.string() + expected + ": it has no \"icons\" object");
  }

  // Values are taken in three steps: the struct's own, then the file's top level, then the icon's.
  // In a file with a top-level width of 24, an icon without a width gets 24, not 16.
  Icon defaults;
  defaults.left = json.value("left", defaults.left);
  defaults.top = json.value("top", defaults.top);
  defaults.width = json.value("width", defaults.width);
  defaults.height = json.value("height", defaults.height);

  IconSet set;
  try {
    for (const auto& [name, entry] : json["icons"].items()) {
      Icon icon = defaults;
      // The body is the one required field: at() throws when it is missing, and the handler below
      // turns that into a BuildError.
      icon.body = entry.at("body").get<std::string>();
      icon.left = entry.value("left", icon.left);
      icon.top = entry.value("top", icon.top);
      icon.width = entry.value("width", icon.width);
      icon.height = entry.value("height", icon.height);
      set.icons_.emplace(name, std::move(icon));
    }
  } catch (const nlohmann::json::exception& e) {
    throw BuildError("cannot read an icon of " + file.string() + expected + ": " + e.what());
  }
  return set;
}

const Icon* IconSet::find(const std::string& name) const {
  const auto found = icons_.find(name);
  return found == icons_.end() ? nullptr : &found->second;
}

std::vector<std::string> IconSet::namesSharingAWord(const std::string& name, std::size_t limit) const {
  std::vector<std::string> words;
  for (std::size_t start = 0; start <= name.size();) {
    // Without a further dash the end of the name is used, so the last word is taken too and the
    // next start lies past the end, which stops the loop.
    const auto dash = std::min(name.find('-', start), name.size());
    // For "bat-of-fire" this keeps "bat" and "fire" and drops "of", which would match too many
    // names.
    if (dash - start >= 3) words.push_back(name.substr(start, dash - start));
    start = dash + 1;
  }
  // The names sharing the most words come first.
  std::vector<std::pair<int, std::string>> scored;
  for (const auto& entry : icons_) {
    const auto shared = std::count_if(words.begin(), words.end(), [&](const std::string& word) {
      return entry.first.find(word) != std::string::npos;
    });
    // The count is stored negated so that a plain ascending sort puts the best matches first and
    // orders equal ones by name.
    if (shared > 0) scored.emplace_back(-static_cast<int>(shared), entry.first);
  }
  std::sort(scored.begin(), scored.end());
  std::vector<std::string> names;
  for (std::size_t i = 0; i < scored.size() && i < limit; ++i) names.push_back(scored[i].second);
  return names;
}

}  // namespace picture_builder
