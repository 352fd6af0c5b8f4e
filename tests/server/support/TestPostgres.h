#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <sys/types.h>

#include "tests/server/support/TempFolder.h"

namespace gloomward::test {

// A PostgreSQL server of the test program's own: made in a temporary folder with initdb,
// reached only through a unix socket there (on a free port number), started on first use and
// stopped when the program ends, or by a watcher process when the program dies. As root, as the
// tests run in CI, it runs as the "postgres" system user, since PostgreSQL refuses root.
class TestPostgres {
 public:
  // The program's one server, started on the first call. Throws when it cannot start.
  static TestPostgres& shared();

  // A new, empty database; answers its postgresql:// URL.
  std::string newDatabase();

  ~TestPostgres();
  TestPostgres(const TestPostgres&) = delete;
  TestPostgres& operator=(const TestPostgres&) = delete;

 private:
  TestPostgres();
  std::string urlOf(const std::string& database) const;

  TempFolder folder_;
  std::filesystem::path binaries_;
  int port_ = 0;
  pid_t watcher_ = -1;
  int watcherPipe_ = -1;  // the watcher stops the server once this closes
  std::atomic<int> databases_{0};
};

}  // namespace gloomward::test
