/*
 * Works out the server settings in layers: the build's values first, then the config file, then
 * the environment, each replacing only the values it supplies in usable form. Both later layers
 * share the same override helpers, so a limit meets the same check wherever it comes from.
 * Trailing slashes are stripped last, whichever layer the URL came from.
 */
#include "net/ServerSettings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "platform/PreferenceStore.h"

namespace gloomward {
namespace {

// Warns about a broken setting once, not on every request.
void warnOnce(const std::string& message) {
  // Keyed by the whole message, so a setting changed to another bad value while the program runs
  // is reported again.
  static std::set<std::string> given;
  if (!given.insert(message).second) return;
  engine::Log::warning(message);
}

void overrideWith(std::string& value, const std::string& replacement) {
  if (!replacement.empty()) value = replacement;
}

// A limit in range replaces the one in force; any other text is named in a warning.
void overrideSecondsWith(long& seconds, const std::string& text, const std::string& source, const char* limit) {
  long value = 0;
  // Parsing stops at the first character that does not fit, so the end check is what refuses "10s"
  // or "10.5", which would otherwise pass as 10. A number too large for long sets the error
  // instead.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc{} && end == text.data() + text.size() && value >= 1 &&
      value <= ServerSettings::MAX_LIMIT_SECONDS) {
    seconds = value;
    return;
  }
  warnOnce("Ignoring the " + std::string(limit) + " " + text + " of " + source + ": expected whole seconds from 1 to " +
           std::to_string(ServerSettings::MAX_LIMIT_SECONDS) + ".");
}

constexpr const char* STALL = "stall limit";
constexpr const char* IDLE = "idle-connection limit";

void applyConfigFile(ServerSettings& settings) {
  const auto file = ServerSettings::configFile();
  std::error_code missing;
  // With an error code given, exists() returns false instead of throwing, so a path that cannot be
  // examined is treated as an absent file, without a warning.
  if (!std::filesystem::exists(file, missing)) return;
  try {
    std::ifstream in(file);
    const auto config = nlohmann::json::parse(in);
    overrideWith(settings.url, config.value("url", std::string()));
    overrideWith(settings.pinnedKey, config.value("pinnedKey", std::string()));
    // dump() turns the value back into text for the shared check: 20 passes, while "20" keeps its
    // quotes and 20.0 its fraction, so both are refused with a warning.
    if (config.contains("stallTimeoutSeconds"))
      overrideSecondsWith(settings.stallTimeoutSeconds, config.at("stallTimeoutSeconds").dump(), file.string(), STALL);
    if (config.contains("idleConnectionSeconds"))
      overrideSecondsWith(settings.idleConnectionSeconds, config.at("idleConnectionSeconds").dump(), file.string(),
                          IDLE);
  } catch (const std::exception& e) {
    warnOnce("Ignoring the server settings file " + file.string() + ": " + e.what() +
             ". Expected {\"url\": \"https://host:port\", \"pinnedKey\": \"<Base64 SubjectPublicKeyInfo>\", "
             "\"stallTimeoutSeconds\": <whole seconds>, \"idleConnectionSeconds\": <whole seconds>}.");
  }
}

void applyEnvironment(ServerSettings& settings) {
  if (const char* url = std::getenv("GLOOMWARD_SERVER_URL")) overrideWith(settings.url, url);
  if (const char* key = std::getenv("GLOOMWARD_PINNED_KEY")) overrideWith(settings.pinnedKey, key);
  // A variable set to nothing counts as unset; without the second test its empty text would draw a
  // warning.
  if (const char* stall = std::getenv("GLOOMWARD_STALL_TIMEOUT_SECONDS"); stall && *stall)
    overrideSecondsWith(settings.stallTimeoutSeconds, stall, "GLOOMWARD_STALL_TIMEOUT_SECONDS", STALL);
  if (const char* idle = std::getenv("GLOOMWARD_IDLE_CONNECTION_SECONDS"); idle && *idle)
    overrideSecondsWith(settings.idleConnectionSeconds, idle, "GLOOMWARD_IDLE_CONNECTION_SECONDS", IDLE);
}

}  // namespace

ServerSettings ServerSettings::build() {
  ServerSettings settings;
  settings.url = GLOOMWARD_BUILD_SERVER_URL;
  settings.pinnedKey = GLOOMWARD_BUILD_PINNED_KEY;
  return settings;
}

ServerSettings ServerSettings::effective() {
  ServerSettings settings = build();
  applyConfigFile(settings);
  applyEnvironment(settings);
  // Every endpoint path starts with "/".
  while (!settings.url.empty() && settings.url.back() == '/') settings.url.pop_back();
  return settings;
}

std::filesystem::path ServerSettings::configFile() { return platform::PreferenceStore::configFolder() / "server.json"; }

}  // namespace gloomward
