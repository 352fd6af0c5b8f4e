/*
 * Reads and writes whole files, reporting failures as exceptions that carry the errno text.
 * Writers fill and sync a temporary file beside the target, then give it the target's name: by
 * rename when replacing, by link when the file must not exist yet. Readers of the target therefore
 * see the old content or the new, not a part.
 */
#include "server/util/Files.h"

#include <atomic>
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

// Takes the reason from errno, so a caller that cleans up first must save errno and put it back.
std::runtime_error fileError(const std::string& what, const std::filesystem::path& file) {
  return std::runtime_error(what + " " + file.string() + ": " + std::strerror(errno));
}

// Writes `bytes` to `temporary` with `mode`, synced to disk; throws naming it when it cannot.
void writeWholeFile(const std::filesystem::path& temporary, std::string_view bytes, mode_t mode, int extraFlags) {
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | extraFlags, mode);
  if (fd < 0) throw fileError("Cannot create", temporary);
  // open() applies the umask; set the mode we asked for exactly.
  bool ok = ::fchmod(fd, mode) == 0;
  // write() may take fewer bytes than asked: if 4 of 10 go through, the next round sends the other
  // 6. An interrupted call is repeated, and empty `bytes` skips the loop.
  for (size_t written = 0; ok && written < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) written += static_cast<size_t>(n);
  }
  // Synced before the caller gives the file its final name, so that name does not point at data
  // still unwritten after a crash.
  ok = ok && ::fsync(fd) == 0;
  const int savedErrno = errno;
  ::close(fd);
  if (!ok) {
    ::unlink(temporary.c_str());
    errno = savedErrno;
    throw fileError("Cannot write", temporary);
  }
}

void writeFileWithMode(const std::filesystem::path& file, std::string_view bytes, mode_t mode) {
  const std::filesystem::path temporary = file.string() + ".tmp";
  // O_TRUNC clears what an interrupted earlier write may have left under this name.
  writeWholeFile(temporary, bytes, mode, O_TRUNC);
  if (::rename(temporary.c_str(), file.c_str()) != 0) throw fileError("Cannot replace", file);
}

}  // namespace

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw fileError("Cannot read", file);
  std::ostringstream text;
  // For an empty file this sets the fail bit of `text`, not of `in`, so the result is an empty
  // string and not an error.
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

bool createPrivateFileOnce(const std::filesystem::path& file, std::string_view bytes) {
  // A temporary name of this process alone, and link() that fails when the target exists: of
  // processes racing, one wins, and no one ever sees half a file.
  static std::atomic<unsigned> made{0};
  const std::filesystem::path temporary =
      file.string() + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(made++);
  writeWholeFile(temporary, bytes, 0600, O_TRUNC);
  // An existing target is the expected way to lose and answers false; other errors throw. The
  // temporary name goes in both cases, as a linked file lives on under its target name.
  const bool created = ::link(temporary.c_str(), file.c_str()) == 0;
  const int savedErrno = errno;
  ::unlink(temporary.c_str());
  if (!created && savedErrno != EEXIST) {
    errno = savedErrno;
    throw fileError("Cannot create", file);
  }
  return created;
}

bool restrictToOwner(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) throw fileError("Cannot inspect", file);
  // For 0644 the group and other bits give 044, so the mode is cut to 0600; a file at 0600 or 0700
  // is left alone.
  if ((info.st_mode & 077) == 0) return false;
  if (::chmod(file.c_str(), info.st_mode & 0700) != 0) throw fileError("Cannot restrict", file);
  return true;
}

}  // namespace gloomward::server
