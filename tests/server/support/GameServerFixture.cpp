/*
 * Sets up and takes down the one server that a suite's tests share, and logs accounts in to it.
 * The data folder comes first, then the accounts, then the server process that works on them.
 */
#include "tests/server/support/GameServerFixture.h"

#include "model/Auth.h"
#include "model/Json.h"

namespace gloomward::test {

std::unique_ptr<TempFolder> GameServerFixture::data_;
std::unique_ptr<ServerProcess> GameServerFixture::server_;
TestAccount GameServerFixture::hero_{"hero@example.com", "hero-device-password"};
TestAccount GameServerFixture::buddy_{"buddy@example.com", "buddy-device-password"};
TestAccount GameServerFixture::newcomer_{"newcomer@example.com", "newcomer-device-password"};

void GameServerFixture::SetUpTestSuite() {
  data_ = std::make_unique<TempFolder>();
  hero_.id = addAccount(data_->path(), hero_.email, hero_.password, {"Aria", "human", "f"});
  buddy_.id = addAccount(data_->path(), buddy_.email, buddy_.password, {"Borin", "dwarf", "m"});
  newcomer_.id = addAccount(data_->path(), newcomer_.email, newcomer_.password);
  server_ = std::make_unique<ServerProcess>(data_->path());
}

void GameServerFixture::TearDownTestSuite() {
  // The server goes before the folder it was started on, so the files are not removed under a
  // running process.
  server_.reset();
  data_.reset();
}

PinnedClient GameServerFixture::client() { return PinnedClient(server_->port(), server_->pinnedKey()); }

std::string GameServerFixture::login(const TestAccount& account) {
  const auto result = client().post("/auth", Json(RequestAuth{account.email, account.password}).dump());
  EXPECT_TRUE(result) << "no answer to /auth";
  // EXPECT only records the failure and carries on, so this return keeps the missing answer from
  // being dereferenced below.
  if (!result) return {};
  EXPECT_EQ(result->status, 200) << result->body;
  if (result->status != 200) return {};
  return Json::parse(result->body).get<AuthResponse>().jwt;
}

}  // namespace gloomward::test
