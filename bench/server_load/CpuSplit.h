#pragma once

#include <sched.h>
#include <string>
#include <vector>

namespace gloomward::bench {

// Logical CPU numbers, as sched_setaffinity takes them, ascending.
using CpuList = std::vector<int>;

// The CPUs this process may run on (its affinity).
CpuList allowedCpus();
cpu_set_t cpuSet(const CpuList& cpus);
// "0-1,4"
std::string cpuListText(const CpuList& cpus);

// The servers under load and the load generator on CPUs of their own, so wrk never takes the
// servers' time. `shared` when nothing was left for wrk and it runs on the servers' CPUs.
struct CpuSplit {
  CpuList servers;
  CpuList load;
  bool shared = false;
};

// The last `serverCores` allowed CPUs for the servers, up to `loadCores` of those just before
// them for wrk: builds and other work tend to take the first CPUs. Throws when fewer than
// `serverCores` CPUs are allowed.
CpuSplit splitCpus(int serverCores, int loadCores);

}  // namespace gloomward::bench
