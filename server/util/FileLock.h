#pragma once

#include <filesystem>

namespace gloomward::server {

// An exclusive lock on a file (flock) for as long as the object lives: of processes, or threads,
// holding one on the same file, one at a time goes on. The file is made when missing and stays.
class FileLock {
 public:
  // Waits for the lock; throws std::runtime_error naming the file when it cannot be had.
  explicit FileLock(const std::filesystem::path& file);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace gloomward::server
