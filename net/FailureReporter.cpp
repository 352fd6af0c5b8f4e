/*
 * Holds the one reporter in force and the base behaviour, which turns each report into a log
 * warning. Both current and install go through the same static pointer, which starts as the
 * logging reporter, so reports work before anything is installed.
 */
#include "net/FailureReporter.h"

#include "engine/core/Log.h"

namespace gloomward {
namespace {

std::unique_ptr<FailureReporter>& installed() {
  static std::unique_ptr<FailureReporter> reporter = std::make_unique<FailureReporter>();
  return reporter;
}

}  // namespace

void FailureReporter::ConnectionFailed(const std::string& why) {
  engine::Log::warning("A connection failure reaches no player (no failure reporter is installed): " + why);
}

void FailureReporter::ServerNotVerified(const std::string& why) {
  engine::Log::warning("A server that could not be verified reaches no player (no failure reporter is installed): " +
                       why);
}

void FailureReporter::Refused(const std::string& text) {
  engine::Log::warning("A refusal reaches no player (no failure reporter is installed): " + text);
}

FailureReporter& FailureReporter::current() { return *installed(); }

// The previous reporter is destroyed here, so a reference taken earlier from current must not be
// kept.
void FailureReporter::install(std::unique_ptr<FailureReporter> reporter) {
  installed() = reporter ? std::move(reporter) : std::make_unique<FailureReporter>();
}

}  // namespace gloomward
