#pragma once

#include "engine/core/Log.h"

namespace testsupport {

// While it lives, log lines go only to the sinks a test added, not to the test's output.
struct QuietLog {
  QuietLog() { engine::Log::setEcho(false); }
  ~QuietLog() { engine::Log::setEcho(true); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
};

}  // namespace testsupport
