#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace platform {

// The device's key/value preference store: whole numbers and texts by key. Every change is
// written at once to a file in the user's config folder, atomically (a new file renamed over
// the old), so a crash never leaves it half written.
class PreferenceStore {
 public:
  // The store the game uses; tests replace it with one on a temporary file.
  static PreferenceStore& current();
  static void setCurrent(std::unique_ptr<PreferenceStore> store);
  // $GLOOMWARD_CONFIG_DIR, else $XDG_CONFIG_HOME/gloomward, else ~/.config/gloomward.
  static std::filesystem::path configFolder();

  // Reads the file when it exists; a file that cannot be parsed is set aside as
  // "<name>.corrupt" and the store starts empty, with a warning in the log.
  explicit PreferenceStore(std::filesystem::path file);

  bool hasKey(const std::string& key) const;
  int getInt(const std::string& key, int fallback = 0) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  void setInt(const std::string& key, int value);
  void setString(const std::string& key, const std::string& value);
  void deleteKey(const std::string& key);

  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, std::string>;
  void load();
  void save() const;

  std::filesystem::path file_;
  std::map<std::string, Value> values_;
};

}  // namespace platform
