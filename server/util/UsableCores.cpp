/*
 * Asks the scheduler for this process's CPU set and falls back to the hardware thread count if
 * that fails.
 */
#include "server/util/UsableCores.h"

#include <algorithm>
#include <sched.h>
#include <thread>

namespace gloomward::server {

unsigned usableCores() {
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&cores)));
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace gloomward::server
