#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/Json.h"
#include "server/catalogue/ContentError.h"

namespace gloomward::server {

// The part of an entry a catalogue keeps nothing of besides the wire record.
struct NoServerPart {};

template <typename BasicJsonType>
void to_json(BasicJsonType& j, const NoServerPart&) {
  j = BasicJsonType::object();
}
template <typename BasicJsonType>
void from_json(const BasicJsonType&, NoServerPart&) {}

// One catalogue file of the content folder, parsed.
class ContentFile {
 public:
  // Reads and parses the file; throws ContentError when it is missing or is not JSON.
  ContentFile(const std::filesystem::path& folder, std::string name);

  const std::string& name() const { return name_; }

  // The file read as one object: its wire record and its server part.
  template <typename Record, typename ServerPart = NoServerPart>
  std::pair<Record, ServerPart> readObject() const {
    return readEntry<Record, ServerPart>(root_, "");
  }

  // The file read as a list of entries, in file order.
  template <typename Record, typename ServerPart = NoServerPart>
  std::vector<std::pair<Record, ServerPart>> readList() const {
    if (!root_.is_array()) fail("", "expected a JSON array of entries");
    std::vector<std::pair<Record, ServerPart>> entries;
    for (size_t i = 0; i < root_.size(); ++i) {
      entries.push_back(readEntry<Record, ServerPart>(root_[i], entryLabel(root_[i], i)));
    }
    return entries;
  }

  // Refuses a key that the content must not set (a value the server computes or a setting).
  void forbidKey(const std::string& key, const std::string& reason) const;

  [[noreturn]] void fail(const std::string& entry, const std::string& problem) const;

 private:
  static std::string entryLabel(const Json& entry, size_t index);

  template <typename Part>
  static void addKeys(std::set<std::string>& keys) {
    const Json written = Part{};
    for (const auto& [key, value] : written.items()) keys.insert(key);
  }

  // Every key of the entry must belong to the record or to the server part: a misspelt key
  // would otherwise vanish without a word.
  template <typename Record, typename ServerPart>
  std::pair<Record, ServerPart> readEntry(const Json& entry, const std::string& label) const {
    if (!entry.is_object()) fail(label, "expected a JSON object");
    std::set<std::string> known;
    addKeys<Record>(known);
    addKeys<ServerPart>(known);
    for (const auto& [key, value] : entry.items()) {
      if (!known.contains(key)) fail(label, "unknown key \"" + key + "\"");
    }
    try {
      return {entry.get<Record>(), entry.get<ServerPart>()};
    } catch (const nlohmann::json::exception& error) {
      failOnFirstBadKey<Record, ServerPart>(entry, label);
      fail(label, error.what());
    }
  }

  // Names the key whose value does not fit its field, trying each key on its own.
  template <typename Record, typename ServerPart>
  void failOnFirstBadKey(const Json& entry, const std::string& label) const {
    for (const auto& [key, value] : entry.items()) {
      Json single = Json::object();
      single[key] = value;
      try {
        (void)single.get<Record>();
        (void)single.get<ServerPart>();
      } catch (const nlohmann::json::exception& error) {
        fail(label, "the value of \"" + key + "\" does not fit: " + error.what());
      }
    }
  }

  std::string name_;
  Json root_;
};

}  // namespace gloomward::server
