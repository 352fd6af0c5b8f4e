#pragma once

#include <filesystem>

namespace gloomward::bench {

// A new temporary folder for one benchmark's programs, removed at the end however the benchmark
// ends (the orphan guard removes it after a crash).
class LoadFolder {
 public:
  LoadFolder();
  ~LoadFolder();
  LoadFolder(const LoadFolder&) = delete;
  LoadFolder& operator=(const LoadFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace gloomward::bench
