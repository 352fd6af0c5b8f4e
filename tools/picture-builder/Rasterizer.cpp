/*
 * Starts one rsvg-convert process per call and waits for it, turning a failed start, a non-zero
 * exit and a death by signal into BuildError. The caller is blocked until the child has ended.
 */
#include "Rasterizer.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "BuildError.h"

extern char** environ;

namespace picture_builder {

void rasterize(const std::filesystem::path& svg, const std::filesystem::path& png, int size) {
  const std::string side = std::to_string(size);
  std::vector<std::string> args = {"rsvg-convert", "-w", side, "-h", side, "-o", png.string(), svg.string()};
  std::vector<char*> argv;
  // argv points into the strings of args, so args must stay unchanged until the spawn call
  // returns.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  // The error is the return value here, not errno.
  const int spawnError = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (spawnError == ENOENT) {
    throw BuildError("rsvg-convert is not on PATH; install librsvg2-bin (scripts/install-deps)");
  }
  if (spawnError != 0) {
    throw BuildError(std::string("cannot start rsvg-convert: ") + std::strerror(spawnError));
  }
  int status = 0;
  // A signal handler can interrupt the wait, which is then repeated; giving up would leave the
  // child unreaped.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw BuildError(std::string("lost rsvg-convert: ") + std::strerror(errno));
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  throw BuildError(WIFEXITED(status) ? "rsvg-convert failed with exit code " + std::to_string(WEXITSTATUS(status))
                                     : "rsvg-convert was killed by signal " + std::to_string(WTERMSIG(status)));
}

}  // namespace picture_builder
