/*
 * Adds up processor time from /proc: the process's own ticks, those of children it has waited for,
 * and those of children still running. The running ones are found by scanning all of /proc for
 * entries whose parent is the process. The sum is a running total, so a caller measures a span by
 * subtracting two readings.
 */
#include "ProcessCpu.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace gloomward::bench {
namespace {

// The fields of /proc/PID/stat after the command name (which may hold spaces and parentheses):
// [0] is the state, field 3 of proc(5); so field N is at [N - 3].
std::vector<long long> statFields(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  if (!std::getline(in, line)) return {};
  // The last parenthesis ends the name even if the name holds some: in "7 (a) b) S 1" the rest
  // starts at "S".
  const size_t nameEnd = line.rfind(')');
  if (nameEnd == std::string::npos) return {};
  std::istringstream rest(line.substr(nameEnd + 2));
  std::string state;
  rest >> state;
  // The 0 stands in for the state letter, which is no number, and keeps the indexes aligned.
  std::vector<long long> fields{0};
  for (long long value; rest >> value;) fields.push_back(value);
  return fields;
}

constexpr size_t PPID = 4 - 3, UTIME = 14 - 3, STIME = 15 - 3, CUTIME = 16 - 3, CSTIME = 17 - 3;

}  // namespace

double cpuSecondsWithChildren(pid_t process) {
  const auto own = statFields("/proc/" + std::to_string(process) + "/stat");
  if (own.size() <= CSTIME) throw std::runtime_error("Process " + std::to_string(process) + " is gone");
  long long ticks = own[UTIME] + own[STIME] + own[CUTIME] + own[CSTIME];
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto fields = statFields(entry.path() / "stat");
    // A process that ended during the scan yields no fields and is skipped.
    if (fields.size() > STIME && fields[PPID] == process) ticks += fields[UTIME] + fields[STIME];
  }
  return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

}  // namespace gloomward::bench
