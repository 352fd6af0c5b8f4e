/*
 * Checks which tokens and logins the server accepts. It reads the server's signing key from the
 * data folder and builds tokens of its own, one that must pass and a series that must not, each
 * sent to /chars by expectRefused. Removing an account and logging out everywhere are done by
 * separate server commands on the same data folder while the server runs, and must take effect on
 * tokens already handed out.
 */
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "model/Auth.h"
#include "model/Json.h"
#include "model/PlayerChar.h"
#include "tests/server/support/GameServerFixture.h"
#include "tests/server/support/TestTokens.h"

namespace gloomward::test {
namespace {

int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

class TokenCheckTest : public GameServerFixture {
 protected:
  // Opened in binary mode because the key is raw bytes, which a text-mode read may alter on some
  // platforms. A file that cannot be opened gives an empty string, which the caller's check for 32
  // bytes catches.
  std::string serverSecret() {
    std::ifstream in(data_->path() / "token-secret", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // A failed ASSERT leaves only this function, so a caller's loop still goes on to the next token.
  void expectRefused(const std::string& token, const std::string& why) {
    const auto result = client().get("/chars", token);
    ASSERT_TRUE(result) << why;
    EXPECT_EQ(result->status, 401) << why << ": " << result->body;
    EXPECT_TRUE(result->get_header_value("Content-Type").starts_with("text/plain")) << why;
    EXPECT_FALSE(result->body.empty()) << why;
  }
};

TEST_F(TokenCheckTest, aGoodTokenIsAcceptedAndEveryBadOneRefused) {
  const std::string secret = serverSecret();
  ASSERT_EQ(secret.size(), 32u);
  // An hour ahead, so that expiry cannot be the reason for a refusal where something else is
  // tested.
  const int64_t later = nowSeconds() + 3600;
  const std::string issued = login(hero_);
  // Read from a token the server has just issued, because a token with any other generation is
  // refused.
  const std::string generation = tokenGeneration(issued);
  const std::string good = accountToken(hero_.id, generation, later, secret);
  // Shows first that the test builds tokens correctly. Without this, the refusals below could come
  // from a mistake in the building and prove nothing.
  const auto accepted = client().get("/chars", good);
  ASSERT_TRUE(accepted);
  ASSERT_EQ(accepted->status, 200) << "a token made to the server's rules must pass: " << accepted->body;

  const std::string otherPayload =
      base64Url(R"({"sub":")" + std::to_string(buddy_.id) + R"(","exp":)" + std::to_string(later) + "}");
  // Keeps the issued header and signature and swaps the middle: "h.p.s" becomes "h.q.s", where q
  // names the buddy's account. Accepting it would let one player act as another.
  const std::string altered = issued.substr(0, issued.find('.') + 1) + otherPayload + issued.substr(issued.rfind('.'));
  // Has an account and an expiry but no generation. Signed with the right header and key, it makes
  // the "no token generation" case.
  const std::string payload = R"({"sub":")" + std::to_string(hero_.id) + R"(","exp":)" + std::to_string(later) + "}";

  const std::vector<std::pair<std::string, std::string>> refused = {
      {"", "missing"},
      {"not-a-token", "garbage"},
      {accountToken(hero_.id, generation, later, std::string(32, 'x')), "signed with another key"},
      {base64Url(R"({"alg":"none","typ":"JWT"})") + "." + base64Url(payload) + ".", "alg none"},
      {signedToken(R"({"alg":"HS512","typ":"JWT"})", payload, secret), "another algorithm named"},
      {signedToken(R"({"typ":"JWT"})", payload, secret), "no algorithm named"},
      {accountToken(hero_.id, generation, nowSeconds() - 10, secret), "expired"},
      {accountToken(hero_.id, generation + "0", later, secret), "another token generation"},
      {signedToken(R"({"alg":"HS256","typ":"JWT"})", payload, secret), "no token generation"},
      {altered, "payload changed after signing"},
      {issued + "x", "signature changed"},
      {accountToken(987654, generation, later, secret), "an account that never existed"},
  };
  for (const auto& [token, why] : refused) expectRefused(token, why);
}

TEST_F(TokenCheckTest, aTokenOfARemovedAccountStaysRefusedAfterANewAccountIsMade) {
  const TestAccount doomed{
      "doomed@example.com", "doomed-device-password",
      addAccount(data_->path(), "doomed@example.com", "doomed-device-password", {"Doomed", "orc", "m"})};
  const std::string token = login(doomed);
  // The token has to work before the removal, or the refusal afterwards would say nothing about
  // it.
  const auto before = client().get("/chars", token);
  ASSERT_TRUE(before);
  ASSERT_EQ(before->status, 200);

  const auto removed = runServerCommand({"--data", data_->path().string(), "remove-account", doomed.email});
  ASSERT_EQ(removed.exitCode, 0) << removed.output;
  expectRefused(token, "removed account");

  // Made after the removal, when a freed id could be handed out again. The old token would then
  // name the new account, which is why the ids are compared and the old token is tried once more.
  const TestAccount successor{
      "successor@example.com", "successor-device-password",
      addAccount(data_->path(), "successor@example.com", "successor-device-password", {"Heir", "orc", "m"})};
  EXPECT_NE(successor.id, doomed.id) << "a removed account's id is never given again";
  expectRefused(token, "removed account, after a new account was made");
  // The new account's own token passes, so the server has not simply begun to refuse everyone.
  const auto successorChars = client().get("/chars", login(successor));
  ASSERT_TRUE(successorChars);
  EXPECT_EQ(successorChars->status, 200) << successorChars->body;
}

TEST_F(TokenCheckTest, aLogoutEverywhereEndsEveryTokenButNotTheDevicePassword) {
  const TestAccount roamer{
      "roamer@example.com", "roamer-device-password",
      addAccount(data_->path(), "roamer@example.com", "roamer-device-password", {"Roamer", "elf", "f"})};
  // Two logins give two sessions, so ending only the latest one would not be enough.
  const std::vector<std::string> tokens = {login(roamer), login(roamer)};
  const auto done = runServerCommand({"--data", data_->path().string(), "logout-everywhere", roamer.email});
  ASSERT_EQ(done.exitCode, 0) << done.output;
  for (const auto& token : tokens) expectRefused(token, "a token from before the logout everywhere");
  // Logs in with the same password as before: the command ends the sessions but leaves the account
  // usable.
  const auto again = client().get("/chars", login(roamer));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 200) << again->body;
}

TEST_F(TokenCheckTest, aWrongLoginIsRefusedWithoutSayingWhichPartIsWrong) {
  // The first has a known address with a wrong password, the second an unknown address with a
  // password that is real for another account.
  const std::vector<RequestAuth> wrong = {
      {hero_.email, "not-the-password"},
      {"nobody@example.com", hero_.password},
  };
  std::vector<std::string> messages;
  for (const auto& request : wrong) {
    const auto result = client().post("/auth", Json(request).dump());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 401) << request.email;
    EXPECT_TRUE(result->get_header_value("Content-Type").starts_with("text/plain"));
    messages.push_back(result->body);
  }
  // The answers must be identical, since a difference would tell a stranger which addresses have
  // an account.
  EXPECT_EQ(messages[0], messages[1]);
}

TEST_F(TokenCheckTest, eMailsMatchWithoutRegardToCase) {
  const auto result = client().post("/auth", Json(RequestAuth{"HERO@Example.com", hero_.password}).dump());
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200) << result->body;
}

}  // namespace
}  // namespace gloomward::test
