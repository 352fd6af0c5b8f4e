#pragma once

#include <filesystem>
#include <string>

#include "model/ConnectionReuse.h"

namespace gloomward {

// Where the game server is, which key it must present, how long a silent connection is waited
// for and how long an idle one is kept. Each value comes from the build (CMake cache variables
// GLOOMWARD_SERVER_URL and GLOOMWARD_PINNED_KEY; the two limits from their defaults here), then
// from the file <config folder>/server.json ({"url": ..., "pinnedKey": ...,
// "stallTimeoutSeconds": ..., "idleConnectionSeconds": ...}), then from the environment variables
// GLOOMWARD_SERVER_URL, GLOOMWARD_PINNED_KEY, GLOOMWARD_STALL_TIMEOUT_SECONDS and
// GLOOMWARD_IDLE_CONNECTION_SECONDS; the last one set wins. Empty values do not override; a
// limit that is not a whole number from 1 to MAX_LIMIT_SECONDS is ignored with a warning.
struct ServerSettings {
  static constexpr long MAX_LIMIT_SECONDS = 3600;

  std::string url;        // base URL, "https://host:port", without a trailing slash
  std::string pinnedKey;  // the server's public key: Base64 of its DER SubjectPublicKeyInfo
  // Seconds a request may wait for its connection (TCP and TLS) and, once connected, with no
  // byte moving either way (noticed up to a few seconds later: libcurl averages the speed over
  // its last seconds); past either it fails as a network error. A server that accepts and never
  // answers so ends in a failed request instead of holding the input locked.
  long stallTimeoutSeconds = 10;
  // Seconds a connection may stay idle and still carry the next request; an older one is closed
  // and a new one made. It must stay below the server's keep-alive (model/ConnectionReuse.h).
  long idleConnectionSeconds = CLIENT_IDLE_CONNECTION_SECONDS;

  // The values compiled into this build.
  static ServerSettings build();
  // The values in force now, read afresh on every call. A config file that cannot be read is
  // ignored with a warning naming it.
  static ServerSettings effective();
  // <config folder>/server.json.
  static std::filesystem::path configFile();
};

}  // namespace gloomward
