#include "net/ServerSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/PreferenceStore.h"

namespace gloomward {
namespace {

// Warns about a broken config file once, not on every request.
void warnOnce(const std::string& message) {
  static std::string lastWarning;
  if (message == lastWarning) return;
  lastWarning = message;
  engine::Log::warning(message);
}

void overrideWith(std::string& value, const std::string& replacement) {
  if (!replacement.empty()) value = replacement;
}

void applyConfigFile(ServerSettings& settings) {
  const auto file = ServerSettings::configFile();
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return;
  try {
    std::ifstream in(file);
    const auto config = nlohmann::json::parse(in);
    overrideWith(settings.url, config.value("url", std::string()));
    overrideWith(settings.pinnedKey, config.value("pinnedKey", std::string()));
  } catch (const std::exception& e) {
    warnOnce("Ignoring the server settings file " + file.string() + ": " + e.what() +
             ". Expected {\"url\": \"https://host:port\", \"pinnedKey\": \"<Base64 SubjectPublicKeyInfo>\"}.");
  }
}

void applyEnvironment(ServerSettings& settings) {
  if (const char* url = std::getenv("GLOOMWARD_SERVER_URL")) overrideWith(settings.url, url);
  if (const char* key = std::getenv("GLOOMWARD_PINNED_KEY")) overrideWith(settings.pinnedKey, key);
}

}  // namespace

ServerSettings ServerSettings::build() { return {GLOOMWARD_BUILD_SERVER_URL, GLOOMWARD_BUILD_PINNED_KEY}; }

ServerSettings ServerSettings::effective() {
  ServerSettings settings = build();
  applyConfigFile(settings);
  applyEnvironment(settings);
  // Every endpoint path starts with "/".
  while (!settings.url.empty() && settings.url.back() == '/') settings.url.pop_back();
  return settings;
}

std::filesystem::path ServerSettings::configFile() {
  return platform::PreferenceStore::configFolder() / "server.json";
}

}  // namespace gloomward
