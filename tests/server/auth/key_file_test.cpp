/*
 * Lets sixteen threads ask for the key file in an empty folder at the same moment, standing in for
 * server processes. Each must return the bytes that end up in the file, and nothing else may
 * remain in the folder.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "server/auth/KeyFile.h"
#include "server/util/Files.h"

namespace gloomward::server {
namespace {

// Server processes starting at once on one data folder must all end with the same key.
TEST(KeyFile, startsRacingOnOneFolderAllReadTheOneKeyKept) {
  // The process id keeps test runs side by side out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("gw-key-race-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "token-secret";
  constexpr int STARTS = 16;
  std::vector<std::string> keys(STARTS);
  std::latch start(STARTS);
  std::vector<std::thread> starts;
  for (int i = 0; i < STARTS; ++i) {
    starts.emplace_back([&, i] {
      // Holds every thread until the last has arrived, so that the calls really overlap.
      start.arrive_and_wait();
      keys[i] = loadOrCreateKeyFile(file, "every login token");
    });
  }
  for (std::thread& each : starts) each.join();
  const std::string kept = readFile(file);
  EXPECT_EQ(kept.size(), KEY_FILE_BYTES);
  for (const std::string& key : keys) EXPECT_EQ(key, kept);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1)
      << "a temporary file was left behind";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace gloomward::server
