/*
 * Sends requests the game server must turn away, and reads back the log it writes for those it
 * serves. The first two tests post oversized, malformed or misdirected requests and check the
 * status and the text of the refusal. The third logs in, makes two GETs and searches the server's
 * captured output, waiting for the last request's line before it copies that output.
 */
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

#include "tests/server/support/GameServerFixture.h"

namespace gloomward::test {
namespace {

class RequestLimitsTest : public GameServerFixture {};

TEST_F(RequestLimitsTest, bodiesThatAreTooBigTooDeepOrNotJsonAreRefusedInPlainText) {
  struct Case {
    std::string why;
    std::string body;
    int status;
  };
  // The 65 brackets are closed, so that body is well-formed JSON, while the 100000 are left open.
  // Size is answered with 413, anything wrong with the content with 400.
  const std::vector<Case> cases = {
      {"larger than 1 MiB", std::string(2 * 1024 * 1024, ' '), 413},
      {"nested 65 deep", std::string(65, '[') + std::string(65, ']'), 400},
      {"nested 100000 deep", std::string(100000, '['), 400},
      {"not JSON", "{\"email\": ", 400},
      {"a list instead of a login", "[]", 400},
      {"a login without password", R"({"email":"hero@example.com"})", 400},
  };
  for (const auto& c : cases) {
    const auto result = client().post("/auth", c.body);
    ASSERT_TRUE(result) << c.why;
    EXPECT_EQ(result->status, c.status) << c.why << ": " << result->body;
    EXPECT_TRUE(result->get_header_value("Content-Type").starts_with("text/plain")) << c.why;
    EXPECT_FALSE(result->body.empty()) << c.why;
  }
}

TEST_F(RequestLimitsTest, unknownPathsAndMethodsAreRefusedInPlainText) {
  const auto unknown = client().get("/no/such/endpoint", login(hero_));
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 404);
  EXPECT_FALSE(unknown->body.empty());

  const auto wrongMethod = client().post("/time", "{}");
  ASSERT_TRUE(wrongMethod);
  EXPECT_EQ(wrongMethod->status, 405);
  EXPECT_TRUE(wrongMethod->get_header_value("Content-Type").starts_with("text/plain"));
}

// One line per request with method, path, status and time; never the token or the password.
TEST_F(RequestLimitsTest, theLogHasALinePerRequestAndNoSecrets) {
  const std::string token = login(hero_);
  ASSERT_TRUE(client().get("/chars", token));
  // Taken before the request goes out, since a length read afterwards could already include the
  // line waited for.
  const size_t logBefore = server_->output().size();
  ASSERT_TRUE(client().get("/inventory?sec=12", token));
  ASSERT_TRUE(server_->waitForOutput("GET /inventory 200", logBefore)) << server_->output();
  const std::string log = server_->output();
  EXPECT_TRUE(std::regex_search(log, std::regex(R"(POST /auth 200 \d+ms)"))) << log;
  EXPECT_TRUE(std::regex_search(log, std::regex(R"(GET /chars 200 \d+ms)"))) << log;
  EXPECT_TRUE(std::regex_search(log, std::regex(R"(GET /inventory 200 \d+ms)"))) << log;
  EXPECT_EQ(log.find(token), std::string::npos);
  // Looks for the part after the last dot alone, "c" of "a.b.c", so a token logged without its
  // beginning is caught too.
  EXPECT_EQ(log.find(token.substr(token.rfind('.') + 1)), std::string::npos);
  EXPECT_EQ(log.find(hero_.password), std::string::npos);
  EXPECT_EQ(log.find("sec=12"), std::string::npos);
}

}  // namespace
}  // namespace gloomward::test
