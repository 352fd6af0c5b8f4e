#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "model/GameParams.h"
#include "model/Json.h"
#include "model/PlayerChar.h"
#include "server/storage/sqlite/Migrations.h"
#include "tests/server/support/PinnedClient.h"
#include "tests/server/support/ServerProcess.h"
#include "tests/server/support/TempFolder.h"
#include "tests/server/support/TestDatabaseChoice.h"

namespace gloomward::test {
namespace {

std::string login(PinnedClient& client, const std::string& email, const std::string& password) {
  const auto result = client.post("/auth", R"({"email":")" + email + R"(","password":")" + password + R"("})");
  return result && result->status == 200 ? Json::parse(result->body)["jwt"].get<std::string>() : "";
}

unsigned permissionsOf(const std::filesystem::path& file) {
  struct stat info {};
  ::stat(file.c_str(), &info);
  return info.st_mode & 0777;
}

constexpr size_t SERVERS_AT_ONCE = 4;

// SERVERS_AT_ONCE servers started together on one data folder; none when one fails to start,
// with its output as the test's failure.
std::vector<std::unique_ptr<ServerProcess>> startedAtOnce(const std::filesystem::path& data) {
  std::vector<std::unique_ptr<ServerProcess>> servers(SERVERS_AT_ONCE);
  std::vector<std::string> failures(SERVERS_AT_ONCE);
  {
    std::vector<std::jthread> starts;
    for (size_t i = 0; i < SERVERS_AT_ONCE; ++i) {
      starts.emplace_back([&, i] {
        try {
          servers[i] = std::make_unique<ServerProcess>(data);
        } catch (const std::exception& error) {
          failures[i] = error.what();
        }
      });
    }
  }
  for (const std::string& failure : failures) {
    if (!failure.empty()) {
      ADD_FAILURE() << failure;
      return {};
    }
  }
  return servers;
}

TEST(DataFolder, keysAndTokensOutliveARestart) {
  const TempFolder data;
  addAccount(data.path(), "keeper@example.com", "keeper-password", {"Keeper", "elf", "f"});
  std::string firstKey;
  std::string token;
  {
    const ServerProcess server(data.path());
    firstKey = server.pinnedKey();
    PinnedClient client(server.port(), firstKey);
    token = login(client, "keeper@example.com", "keeper-password");
    ASSERT_FALSE(token.empty());
  }
  const ServerProcess again(data.path());
  EXPECT_EQ(again.pinnedKey(), firstKey);
  PinnedClient client(again.port(), again.pinnedKey());
  const auto result = client.get("/chars", token);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200) << result->body;
  EXPECT_EQ(Json::parse(result->body).get<PlayerChar>().nm, "Keeper");
}

TEST(DataFolder, theKeysAreOwnerOnlyAndThePinnedKeyIsOneBase64Line) {
  const TempFolder data;
  const ServerProcess server(data.path());
  EXPECT_EQ(permissionsOf(data.path() / "token-secret"), 0600u);
  EXPECT_EQ(permissionsOf(data.path() / "server-key.pem"), 0600u);
  // On PostgreSQL the players are in the database server, not in the folder.
  if (!testsUsePostgres()) {
    EXPECT_EQ(permissionsOf(data.path() / "gloomward.sqlite"), 0600u);
  }
  // An RSA-2048 SubjectPublicKeyInfo is 294 bytes: 392 Base64 characters.
  EXPECT_EQ(server.pinnedKey().size(), 392u);
  EXPECT_EQ(server.pinnedKey().find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
}

TEST(DataFolder, aClientPinningAnotherKeyIsRefusedBeforeItSendsARequest) {
  const TempFolder data;
  const ServerProcess server(data.path());
  std::string otherKey = server.pinnedKey();
  otherKey[200] = otherKey[200] == 'A' ? 'B' : 'A';
  PinnedClient wrong(server.port(), otherKey);
  const auto refused = wrong.get("/time");
  EXPECT_FALSE(refused);
  EXPECT_EQ(server.output().find("GET /time"), std::string::npos) << server.output();

  PinnedClient right(server.port(), server.pinnedKey());
  const auto accepted = right.get("/time");
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->status, 200);
}

TEST(DataFolder, theAppVersionIsASetting) {
  const TempFolder data;
  const ServerProcess server(data.path(), {"--app-version", "2020.04.01"});
  PinnedClient client(server.port(), server.pinnedKey());
  const auto result = client.get("/params");
  ASSERT_TRUE(result);
  EXPECT_EQ(Json::parse(result->body).get<GameParams>().version, "2020.04.01");
}

// Each makes the TLS identity when it finds none; of processes starting at once, the first must
// make it and every other one serve that, or clients pinning the one key kept are refused.
TEST(DataFolder, serversStartingAtOnceOnAFreshFolderServeTheOneKeyKept) {
  const TempFolder data;
  // The players' database made first: the racing starts find only the TLS identity missing.
  addAccount(data.path(), "early@example.com", "early-password");
  const auto servers = startedAtOnce(data.path());
  ASSERT_EQ(servers.size(), SERVERS_AT_ONCE);
  const std::string pinned = servers.front()->pinnedKey();
  for (const auto& server : servers) {
    PinnedClient client(server->port(), pinned);
    const auto answer = client.get("/time");
    ASSERT_TRUE(answer) << "a server on port " << server->port() << " serves another key";
    EXPECT_EQ(answer->status, 200);
  }
  const auto made = std::count_if(servers.begin(), servers.end(), [](const auto& server) {
    return server->output().find("Made a new TLS key") != std::string::npos;
  });
  EXPECT_EQ(made, 1);
}

// Each finds the players' database unmigrated; they must take turns, so that every one starts
// and each migration is applied, and logged, once in all.
TEST(DataFolder, serversStartingAtOnceOnAFreshFolderMigrateItOnce) {
  const TempFolder data;
  const auto servers = startedAtOnce(data.path());
  ASSERT_EQ(servers.size(), SERVERS_AT_ONCE);
  std::string logs;
  for (const auto& server : servers) logs += server->output();
  // PostgreSQL's migrations are numbered and named as SQLite's.
  for (const auto& migration : server::schemaMigrations()) {
    const std::string line =
        "Schema migration " + std::to_string(migration.version) + " applied: " + migration.description + "\n";
    size_t seen = 0;
    for (size_t at = logs.find(line); at != std::string::npos; at = logs.find(line, at + 1)) ++seen;
    EXPECT_EQ(seen, 1u) << line << "\n" << logs;
  }
}

}  // namespace
}  // namespace gloomward::test
