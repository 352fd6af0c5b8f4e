#include "server/util/FileLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace gloomward::server {

FileLock::FileLock(const std::filesystem::path& file) : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
  if (fd_ < 0) throw std::runtime_error("Cannot open the lock file " + file.string() + ": " + std::strerror(errno));
  // Each open file description holds its own lock, so threads of one process wait for each other too.
  int locked = -1;
  while ((locked = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
  }
  if (locked != 0) {
    const std::string reason = std::strerror(errno);
    ::close(fd_);
    throw std::runtime_error("Cannot lock " + file.string() + ": " + reason);
  }
}

FileLock::~FileLock() { ::close(fd_); }

}  // namespace gloomward::server
