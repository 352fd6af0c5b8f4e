/*
 * Takes the benchmark's own number flags out of argv and raises the limit on open files before the
 * connections are made.
 */
#include "LoadFlags.h"

#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace gloomward::bench {

void takeWholeNumberFlags(int& argc, char** argv, const std::map<std::string, int*>& flags) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    bool taken = false;
    for (const auto& [flag, value] : flags) {
      if (!argument.starts_with(flag)) continue;
      const std::string number = argument.substr(flag.size());
      // Six digits at most keep std::stoi within int: the largest value is 999999.
      if (number.empty() || number.size() > 6 || number.find_first_not_of("0123456789") != std::string::npos ||
          (*value = std::stoi(number)) < 1) {
        throw std::runtime_error(argument + ": expected a whole number of at least 1");
      }
      taken = true;
    }
    // Arguments that stay move down over the taken ones: "--load_seconds=5 --benchmark_list_tests"
    // leaves the second at index 1 and argc at 2.
    if (!taken) argv[kept++] = argv[i];
  }
  argc = kept;
}

void raiseOpenFilesLimit(unsigned long count) {
  rlimit limit{};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  if (limit.rlim_cur >= count) return;
  limit.rlim_cur = count;
  // Only root gets a higher hard limit here; for others the soft limit would exceed it, setrlimit
  // refuses, and the error below explains.
  if (limit.rlim_max < count && ::geteuid() == 0) limit.rlim_max = count;
  if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
    throw std::runtime_error("The connections need " + std::to_string(count) +
                             " open files a process, and the hard limit is " + std::to_string(limit.rlim_max) +
                             ": raise it (ulimit -Hn, or nofile in /etc/security/limits.conf)");
  }
}

}  // namespace gloomward::bench
