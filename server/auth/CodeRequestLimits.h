#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "server/settings/ServerSettings.h"
#include "server/util/SlidingWindowCounter.h"

namespace gloomward::server {

// How often verification codes may be asked for: per e-mail address (without regard to case)
// and per client network address, each in a sliding window (settings codeRequestsPerAddress,
// codeRequestsPerClient, codeRequestWindowSeconds). Kept in memory: a restart forgets them.
// Safe for several threads at once.
class CodeRequestLimits {
 public:
  explicit CodeRequestLimits(const ServerSettings& settings);

  // Counts the request and answers nothing when both limits allow it; otherwise counts nothing
  // and answers the plain-text refusal, which says when to try again.
  std::optional<std::string> admit(const std::string& email, const std::string& clientAddress);

 private:
  std::mutex mutex_;
  SlidingWindowCounter perAddress_;
  SlidingWindowCounter perClient_;
};

}  // namespace gloomward::server
