#pragma once

#include <sys/types.h>

namespace gloomward::bench {

// CPU seconds (user + system, every thread) a process has used so far, with its children's:
// those still running and those it has reaped. nginx's master with its workers; the game
// server alone. Throws when the process is gone.
double cpuSecondsWithChildren(pid_t process);

}  // namespace gloomward::bench
