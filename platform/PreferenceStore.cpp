/*
 * Keeps preferences as ints or strings in a map that mirrors a JSON object on disk. The
 * constructor loads the file once; after that, reads use only the map, and each change rewrites
 * the whole file. When writing the file fails, std::runtime_error leaves the setter with the map
 * already changed.
 */
#include "platform/PreferenceStore.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "engine/core/Log.h"

namespace platform {
namespace {

std::unique_ptr<PreferenceStore>& currentStore() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

// Writes `text` to a new file beside `target`, flushes it to disk and renames it over the
// target, so readers see the old file or the new one, never a part.
void writeAtomically(const std::filesystem::path& target, const std::string& text) {
  std::filesystem::create_directories(target.parent_path());
  // The temporary file, such as preferences.json.tmp, sits in the target's folder because a rename
  // is atomic only within one file system.
  std::filesystem::path temp = target;
  temp += ".tmp";
  // O_TRUNC discards what an interrupted write may have left; a newly created file is readable and
  // writable by its owner only.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("Cannot write the preferences file " + temp.string());
  const char* data = text.data();
  std::size_t left = text.size();
  // write() may take fewer bytes than asked. If it takes 200 of 300, data moves on by 200 and the
  // next round writes the remaining 100.
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      ::close(fd);
      throw std::runtime_error("Cannot write the preferences file " + temp.string());
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename; otherwise a crash could leave the target's
  // name on incomplete contents.
  bool synced = ::fsync(fd) == 0;
  ::close(fd);
  // On failure the old target stays in place.
  if (!synced || std::rename(temp.c_str(), target.c_str()) != 0)
    throw std::runtime_error("Cannot replace the preferences file " + target.string());
}

}  // namespace

PreferenceStore& PreferenceStore::current() {
  auto& store = currentStore();
  if (!store) store = std::make_unique<PreferenceStore>(configFolder() / "preferences.json");
  return *store;
}

void PreferenceStore::setCurrent(std::unique_ptr<PreferenceStore> store) { currentStore() = std::move(store); }

std::filesystem::path PreferenceStore::configFolder() {
  // The first variable that is set and not empty wins. GLOOMWARD_CONFIG_DIR=/tmp/a gives /tmp/a
  // itself, while XDG_CONFIG_HOME=/tmp/a gives /tmp/a/gloomward. With none set, a folder under the
  // working directory serves.
  if (const char* dir = std::getenv("GLOOMWARD_CONFIG_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "gloomward";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".config" / "gloomward";
  return std::filesystem::current_path() / ".gloomward";
}

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { load(); }

void PreferenceStore::load() {
  std::ifstream in(file_);
  // A file that cannot be opened, as on a first start, leaves the store empty without a warning.
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  try {
    auto json = nlohmann::json::parse(text.str());
    for (auto& [key, value] : json.items()) {
      // Values of other kinds, such as true or 1.5, are skipped, so the next save writes the file
      // without them.
      if (value.is_number_integer())
        values_[key] = value.get<int>();
      else if (value.is_string())
        values_[key] = value.get<std::string>();
    }
  } catch (const nlohmann::json::exception& e) {
    std::filesystem::path aside = file_;
    aside += ".corrupt";
    std::error_code ec;
    // The error_code form keeps a failed rename from throwing out of the constructor.
    std::filesystem::rename(file_, aside, ec);
    engine::Log::warning("The preferences file " + file_.string() + " could not be read (" + e.what() +
                         "); it was moved to " + aside.string() + " and the defaults apply.");
    values_.clear();
  }
}

void PreferenceStore::save() const {
  // Starting from an object makes an empty map save as {} rather than null.
  nlohmann::json json = nlohmann::json::object();
  for (auto& [key, value] : values_) std::visit([&](auto& v) { json[key] = v; }, value);
  writeAtomically(file_, json.dump(2));
}

bool PreferenceStore::hasKey(const std::string& key) const { return values_.count(key) > 0; }

int PreferenceStore::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // No conversion happens: for a key holding the text "5", getInt() returns the fallback.
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : fallback;
}

std::string PreferenceStore::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : fallback;
}

void PreferenceStore::setInt(const std::string& key, int value) {
  values_[key] = value;
  save();
}

void PreferenceStore::setString(const std::string& key, const std::string& value) {
  values_[key] = value;
  save();
}

void PreferenceStore::deleteKey(const std::string& key) {
  // Removing an absent key does not touch the file.
  if (values_.erase(key)) save();
}

}  // namespace platform
