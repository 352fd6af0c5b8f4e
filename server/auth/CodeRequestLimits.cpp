/*
 * Decides whether a verification code may be sent, by having the store count the request against
 * two limits in one call, and words the refusal if one is reached.
 */
#include "server/auth/CodeRequestLimits.h"

#include <algorithm>
#include <cctype>

#include "server/util/Clock.h"

namespace gloomward::server {
namespace {

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string tryAgainIn(int64_t waitMs) {
  // Rounds up to whole minutes, so nobody is told to return too early: 61,000 ms gives 2, and a
  // wait of 0 still gives 1.
  const int64_t minutes = std::max<int64_t>(1, (waitMs + 59'999) / 60'000);
  return "Please try again in " + std::to_string(minutes) + (minutes == 1 ? " minute." : " minutes.");
}

}  // namespace

CodeRequestLimits::CodeRequestLimits(const ServerSettings& settings, Store& store)
    : settings_(settings), store_(store) {}

std::optional<std::string> CodeRequestLimits::admit(const std::string& email, const std::string& clientAddress) {
  const int64_t windowMs = settings_.codeRequestWindowSeconds * 1000;
  // refusal->limit is the position in this list, so the client entry must stay first for the check
  // against 0 below.
  const auto refusal =
      store_.countRequest({{"code-client", clientAddress, settings_.codeRequestsPerClient, windowMs},
                           {"code-address", lowerCase(email), settings_.codeRequestsPerAddress, windowMs}},
                          unixMillisNow());
  if (!refusal) return std::nullopt;
  if (refusal->limit == 0) {
    return "Too many verification codes were asked for from your network. " + tryAgainIn(refusal->waitMs);
  }
  return "Too many verification codes were asked for this e-mail address. " + tryAgainIn(refusal->waitMs);
}

}  // namespace gloomward::server
