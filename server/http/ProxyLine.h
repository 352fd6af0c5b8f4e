#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "server/http/Beast.h"

namespace gloomward::server {

// The longest PROXY protocol (version 1) line, "\r\n" included.
constexpr size_t PROXY_LINE_MAX_BYTES = 107;

// What the first bytes of a connection from a balancer say, read as a PROXY protocol line:
// "PROXY TCP4 203.0.113.7 10.0.0.5 51234 443\r\n", "PROXY TCP6 ...", or "PROXY UNKNOWN...\r\n"
// for a connection the balancer does not name the client of (its own health checks).
struct ProxyLineReading {
  enum class Outcome {
    incomplete,  // a valid line may still follow: read more
    complete,    // a valid line
    refused,     // no valid line can begin with these bytes
  };
  Outcome outcome = Outcome::incomplete;
  size_t length = 0;                        // complete: the line's bytes, "\r\n" included; TLS begins after them
  std::optional<asio::ip::address> client;  // complete: the client's address; none for UNKNOWN
  std::string fault;                        // refused: what is wrong, for the log
};

// Reads `received`, the connection's bytes so far; bytes past the line are left alone.
ProxyLineReading readProxyLine(std::string_view received);

}  // namespace gloomward::server
