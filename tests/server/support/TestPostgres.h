#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace gloomward::test {

// The PostgreSQL server a test program keeps its databases in (see support/test-postgres). With
// GLOOMWARD_TEST_POSTGRES naming the file of one started for a whole ctest run, that one: the
// program's databases are dropped when it ends. Otherwise one of the program's own, started on
// first use and stopped when the program ends, or by a watcher process when the program dies.
class TestPostgres {
 public:
  // The program's server, started on the first call. Throws when it cannot start.
  static TestPostgres& shared();

  // A new, empty database; answers its postgresql:// URL.
  std::string newDatabase();

  ~TestPostgres();
  TestPostgres(const TestPostgres&) = delete;
  TestPostgres& operator=(const TestPostgres&) = delete;

 private:
  TestPostgres();
  void startOwn();
  std::string urlOf(const std::string& database) const;

  std::optional<std::filesystem::path> own_;  // the file naming the program's own server
  std::filesystem::path folder_;              // the server's folder, with its socket
  pid_t watcher_ = -1;
  int watcherPipe_ = -1;  // the watcher stops the server once this closes
  std::atomic<int> made_{0};
  std::vector<std::string> databases_;
};

}  // namespace gloomward::test
