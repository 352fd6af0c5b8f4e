#pragma once

#include <cstddef>
#include <cstdint>

#include "model/ConnectionReuse.h"

namespace gloomward::server {

// What one client may cost the server. A request past the head or body limits is answered
// (431, 413) and its connection closed; a connection past the counts is closed at once.
struct HttpLimits {
  size_t headerBytes = 16 * 1024;  // request line and headers together
  size_t headerCount = 100;        // header lines
  size_t bodyBytes = 1024 * 1024;  // a request body
  int64_t headSeconds = 10;        // from a request's first byte (or the accept) to its whole head
  int64_t keepAliveSeconds = SERVER_KEEP_ALIVE_SECONDS;  // an idle connection between requests
  size_t connectionsPerAddress = 256;                    // open at once from one client IP address
  size_t connections = 10'000;                           // open at once in all
};

}  // namespace gloomward::server
