#include "engine/app/CrashReport.h"

#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

void write(const char* text) {
  // Only async-signal-safe calls from here on.
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
}

const char* nameOf(int signal) {
  switch (signal) {
    case SIGSEGV:
      return "SIGSEGV (bad memory access)";
    case SIGBUS:
      return "SIGBUS (bad memory access)";
    case SIGILL:
      return "SIGILL (bad instruction)";
    case SIGFPE:
      return "SIGFPE (bad arithmetic)";
    default:
      return "SIGABRT (aborted)";
  }
}

void onCrash(int signal) {
  write("gloomward crashed: ");
  write(nameOf(signal));
  write("; the call stack:\n");
  void* frames[64];
  const int depth = backtrace(frames, 64);
  backtrace_symbols_fd(frames, depth, STDERR_FILENO);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void reportCrashes() {
  // backtrace() loads its unwinder on first use, which is not safe inside the handler.
  void* warmUp[1];
  backtrace(warmUp, 1);
  for (const int signal : CRASH_SIGNALS) std::signal(signal, onCrash);
}

}  // namespace engine
