#include "server/auth/CodeRequestLimits.h"

#include <algorithm>
#include <cctype>

namespace gloomward::server {
namespace {

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string tryAgainIn(SlidingWindowCounter::Clock::duration wait) {
  const auto minutes = std::max<int64_t>(1, std::chrono::ceil<std::chrono::minutes>(wait).count());
  return "Please try again in " + std::to_string(minutes) + (minutes == 1 ? " minute." : " minutes.");
}

}  // namespace

CodeRequestLimits::CodeRequestLimits(const ServerSettings& settings)
    : perAddress_(settings.codeRequestsPerAddress, std::chrono::seconds(settings.codeRequestWindowSeconds)),
      perClient_(settings.codeRequestsPerClient, std::chrono::seconds(settings.codeRequestWindowSeconds)) {}

std::optional<std::string> CodeRequestLimits::admit(const std::string& email, const std::string& clientAddress) {
  const std::string address = lowerCase(email);
  const auto now = SlidingWindowCounter::Clock::now();
  const std::lock_guard lock(mutex_);
  if (const auto wait = perClient_.waitFor(clientAddress, now); wait > wait.zero()) {
    return "Too many verification codes were asked for from your network. " + tryAgainIn(wait);
  }
  if (const auto wait = perAddress_.waitFor(address, now); wait > wait.zero()) {
    return "Too many verification codes were asked for this e-mail address. " + tryAgainIn(wait);
  }
  perClient_.record(clientAddress, now);
  perAddress_.record(address, now);
  return std::nullopt;
}

}  // namespace gloomward::server
