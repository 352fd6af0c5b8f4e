#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/types.h>

#include "tests/server/support/PinnedClient.h"
#include "tests/server/support/ServerProcess.h"
#include "tests/server/support/TempFolder.h"
#include "tests/server/support/TestDatabaseChoice.h"

namespace gloomward::test {
namespace {

int threadsOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("Threads:")) return std::stoi(line.substr(8));
  }
  return -1;
}

// Each worker thread keeps a database session, so the setting is what a process costs
// PostgreSQL's connection limit: it must set the threads, and the log must say what it costs.
TEST(WorkerThreads, theSettingIsHowManyThreadsServe) {
  int threads[2] = {0, 0};
  const int workers[2] = {1, 4};
  for (int i = 0; i < 2; ++i) {
    const TempFolder data;
    const ServerProcess server(data.path(), {"--workers", std::to_string(workers[i])});
    PinnedClient client(server.port(), server.pinnedKey());
    const auto answer = client.get("/time");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    threads[i] = threadsOf(server.pid());
    const std::string count = std::to_string(workers[i]);
    EXPECT_NE(server.output().find("Serving with " + count + " worker thread"), std::string::npos) << server.output();
    if (testsUsePostgres()) {
      EXPECT_NE(server.output().find("at most " + count + " PostgreSQL connection"), std::string::npos)
          << server.output();
    }
  }
  EXPECT_EQ(threads[1] - threads[0], workers[1] - workers[0]);
}

}  // namespace
}  // namespace gloomward::test
