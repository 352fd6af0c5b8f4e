#include "server/util/Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace gloomward::server {
namespace {

std::runtime_error fileError(const std::string& what, const std::filesystem::path& file) {
  return std::runtime_error(what + " " + file.string() + ": " + std::strerror(errno));
}

void writeFileWithMode(const std::filesystem::path& file, std::string_view bytes, mode_t mode) {
  const std::filesystem::path temporary = file.string() + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) throw fileError("Cannot create", temporary);
  // open() applies the umask; set the mode we asked for exactly.
  bool ok = ::fchmod(fd, mode) == 0;
  for (size_t written = 0; ok && written < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) written += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  const int savedErrno = errno;
  ::close(fd);
  if (!ok) {
    ::unlink(temporary.c_str());
    errno = savedErrno;
    throw fileError("Cannot write", temporary);
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) throw fileError("Cannot replace", file);
}

}  // namespace

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw fileError("Cannot read", file);
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw fileError("Cannot read", file);
  return text.str();
}

void writePrivateFile(const std::filesystem::path& file, std::string_view bytes) {
  writeFileWithMode(file, bytes, 0600);
}

void writePublicFile(const std::filesystem::path& file, std::string_view bytes) {
  writeFileWithMode(file, bytes, 0644);
}

bool restrictToOwner(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) throw fileError("Cannot inspect", file);
  if ((info.st_mode & 077) == 0) return false;
  if (::chmod(file.c_str(), info.st_mode & 0700) != 0) throw fileError("Cannot restrict", file);
  return true;
}

}  // namespace gloomward::server
