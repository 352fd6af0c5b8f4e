#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gloomward {

// The outcome of one request to the game server.
struct GameResponse {
  std::string text;                   // the answer body (UTF-8); for an HTTP error, the server's message
  std::optional<std::string> error;   // the transport's description of a failure; empty when none
  std::int64_t responseCode = 0;      // HTTP status; 0 when no answer arrived
  bool isHttpError = false;           // the server answered with a status of 400 or above
  bool isNetworkError = false;        // no usable answer: no connection, resolution, time-out,
                                      // refused certificate, or an answer over the size limit
  bool isCertificateRefused = false;  // of those, the server's certificate did not carry the
                                      // pinned key: the server could not be verified

  bool IsError() const { return isHttpError || isNetworkError; }
  // "[text:..., error:..., responseCode:..., isHttpError:True|False, isNetworkError:True|False]";
  // an absent error is written as nothing. A refused certificate shows in `error`.
  std::string ToString() const;
};

}  // namespace gloomward
