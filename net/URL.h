#pragma once

#include <string>
#include <string_view>

namespace gloomward {

// The game server's base URLs. Each is HTTPS: the pinned key is checked in the TLS handshake,
// and the client speaks nothing else.
class URL {
 public:
  // The server this build talks to (the build setting GLOOMWARD_SERVER_URL).
  static const std::string IP_PROD;
  // The development server that ./run starts on this machine.
  static constexpr std::string_view IP_DEV = "https://127.0.0.1:8443";
  // A server started by hand on this machine with --port 8081.
  static constexpr std::string_view IP_LOCAL = "https://127.0.0.1:8081";

  // The base URL in use: IP_PROD unless the server settings override it (ServerSettings).
  static std::string WS_URL();
};

}  // namespace gloomward
