/*
 * Divides the CPUs in this process's affinity mask between the measured servers and the load
 * generator. allowedCpus() lists them in ascending order, which both splitCpus() and the ranges of
 * cpuListText() rely on; cpuSet() turns a list back into a mask.
 */
#include "CpuSplit.h"

#include <stdexcept>

namespace gloomward::bench {

CpuList allowedCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) throw std::runtime_error("sched_getaffinity failed");
  CpuList cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
  return cpus;
}

cpu_set_t cpuSet(const CpuList& cpus) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (const int cpu : cpus) CPU_SET(cpu, &set);
  return set;
}

std::string cpuListText(const CpuList& cpus) {
  std::string text;
  // Each round writes one run of consecutive numbers: for 0, 1, 4 the first round stops at last =
  // 1 and writes "0-1", the second adds ",4".
  for (size_t first = 0; first < cpus.size();) {
    size_t last = first;
    while (last + 1 < cpus.size() && cpus[last + 1] == cpus[last] + 1) ++last;
    if (!text.empty()) text += ",";
    text += std::to_string(cpus[first]);
    if (last > first) text += "-" + std::to_string(cpus[last]);
    first = last + 1;
  }
  return text;
}

CpuSplit splitCpus(int serverCores, int loadCores) {
  const CpuList cpus = allowedCpus();
  if (serverCores < 1 || static_cast<size_t>(serverCores) > cpus.size()) {
    throw std::runtime_error("--server_cores=" + std::to_string(serverCores) +
                             " needs as many CPUs, and this process " + "may use " + std::to_string(cpus.size()) +
                             " (" + cpuListText(cpus) + ")");
  }
  CpuSplit split;
  // With CPUs 0 to 7, serverCores 2 and loadCores 3, the servers get 6 and 7 and the load gets 3,
  // 4 and 5.
  const auto serversBegin = cpus.end() - serverCores;
  split.servers.assign(serversBegin, cpus.end());
  const long rest = serversBegin - cpus.begin();
  const long load = std::min(rest, static_cast<long>(std::max(loadCores, 1)));
  split.load.assign(serversBegin - load, serversBegin);
  // At least one load CPU is asked for above, so this is empty only when the servers took every
  // allowed CPU.
  if (split.load.empty()) {
    split.load = split.servers;
    split.shared = true;
  }
  return split;
}

}  // namespace gloomward::bench
