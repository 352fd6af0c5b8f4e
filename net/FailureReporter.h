#pragma once

#include <memory>
#include <string>

namespace gloomward {

// What the player is told of a failed request. net/ reports here and goes no further; the
// interface installs the reporter that shows the dialogs, each of which leads back to "Splash"
// (ui/RequestFailureDialogs.h). Until then, and in programs without an interface, a report is
// only a log line. Reports come on the main thread, from a request's callback.
class FailureReporter {
 public:
  virtual ~FailureReporter() = default;

  // No usable answer: no connection, a stalled or refused connection, or an answer that does
  // not read as what was asked. `why` says which, for the log.
  virtual void ConnectionFailed(const std::string& why);
  // The server answered the connection but could not be verified: its certificate does not
  // carry the pinned key. Not an outage; `why` says so for the log.
  virtual void ServerNotVerified(const std::string& why);
  // The server refused, with `text`, a request whose caller leaves refusals to the common
  // handling.
  virtual void Refused(const std::string& text);

  // The reporter in force.
  static FailureReporter& current();
  // Puts `reporter` in force; nullptr goes back to the one that only logs.
  static void install(std::unique_ptr<FailureReporter> reporter);
};

}  // namespace gloomward
