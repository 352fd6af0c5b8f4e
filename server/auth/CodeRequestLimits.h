#pragma once

#include <optional>
#include <string>

#include "server/settings/ServerSettings.h"
#include "server/storage/Store.h"

namespace gloomward::server {

// How often verification codes may be asked for: per e-mail address (without regard to case)
// and per client network address, each in a sliding window (settings codeRequestsPerAddress,
// codeRequestsPerClient, codeRequestWindowSeconds). Counted in the store, so that every server
// process on one database counts alike and a restart forgets nothing. Safe for several threads
// at once.
class CodeRequestLimits {
 public:
  CodeRequestLimits(const ServerSettings& settings, Store& store);

  // Counts the request and answers nothing when both limits allow it; otherwise counts nothing
  // and answers the plain-text refusal, which says when to try again.
  std::optional<std::string> admit(const std::string& email, const std::string& clientAddress);

 private:
  const ServerSettings& settings_;
  Store& store_;
};

}  // namespace gloomward::server
