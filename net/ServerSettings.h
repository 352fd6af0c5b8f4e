#pragma once

#include <filesystem>
#include <string>

namespace gloomward {

// Where the game server is and which key it must present. Each value comes from the build
// (CMake cache variables GLOOMWARD_SERVER_URL and GLOOMWARD_PINNED_KEY), then from the file
// <config folder>/server.json ({"url": ..., "pinnedKey": ...}), then from the environment
// variables GLOOMWARD_SERVER_URL and GLOOMWARD_PINNED_KEY; the last one set wins. Empty
// values do not override.
struct ServerSettings {
  std::string url;        // base URL, "https://host:port", without a trailing slash
  std::string pinnedKey;  // the server's public key: Base64 of its DER SubjectPublicKeyInfo

  // The values compiled into this build.
  static ServerSettings build();
  // The values in force now, read afresh on every call. A config file that cannot be read is
  // ignored with a warning naming it.
  static ServerSettings effective();
  // <config folder>/server.json.
  static std::filesystem::path configFile();
};

}  // namespace gloomward
