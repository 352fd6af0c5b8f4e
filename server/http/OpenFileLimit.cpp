#include "server/http/OpenFileLimit.h"

#include <algorithm>
#include <sys/resource.h>

namespace gloomward::server {
namespace {

// Files besides connections: the database per worker, the data folder, logs, the listener.
constexpr rlim_t OWN_FILES = 128;

}  // namespace

size_t raiseOpenFileLimit(size_t connections) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return connections;
  const rlim_t wanted = static_cast<rlim_t>(connections) + OWN_FILES;
  if (limit.rlim_cur < wanted) {
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
  }
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted) return connections;
  return limit.rlim_cur > OWN_FILES ? static_cast<size_t>(limit.rlim_cur - OWN_FILES) : 1;
}

}  // namespace gloomward::server
