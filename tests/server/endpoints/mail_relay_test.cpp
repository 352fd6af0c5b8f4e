#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/server/support/OutboxMail.h"
#include "tests/server/support/ServerProcess.h"
#include "tests/server/support/SmtpReceiver.h"
#include "tests/server/support/TempFolder.h"
#include "tests/server/support/VerificationCalls.h"

namespace gloomward::test {
namespace {

std::string relayFlag(int port) { return "127.0.0.1:" + std::to_string(port); }

TEST(MailRelay, theRelayGetsTheMailTheOutboxKeeps) {
  const SmtpReceiver relay;
  const TempFolder data;
  const ServerProcess server(data.path(), {"--smtp", relayFlag(relay.port()), "--mail-from", "codes@gloomward.test"});
  PinnedClient http(server.port(), server.pinnedKey());

  const auto answer = requestCode(http, "relayed@example.com");
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->status, 200) << answer->body;

  const OutboxMail kept = lastMailTo(data.path(), "relayed@example.com");
  ASSERT_EQ(kept.code.size(), 6u);
  const auto mails = relay.mails();
  ASSERT_EQ(mails.size(), 1u) << server.output();
  EXPECT_EQ(mails[0].mailFrom, "<codes@gloomward.test>");
  ASSERT_EQ(mails[0].recipients.size(), 1u);
  EXPECT_EQ(mails[0].recipients[0], "<relayed@example.com>");
  EXPECT_NE(mails[0].data.find("To: relayed@example.com\r\n"), std::string::npos) << mails[0].data;
  EXPECT_TRUE(containsNumber(mails[0].data, kept.code)) << mails[0].data;
  EXPECT_NE(server.output().find("SMTP relay " + relayFlag(relay.port())), std::string::npos) << server.output();
}

TEST(MailRelay, aRelayThatIsDownIsLoggedAndTheOutboxCodeStillWorks) {
  int closedPort = 0;
  {
    const SmtpReceiver gone;
    closedPort = gone.port();
  }
  const TempFolder data;
  const ServerProcess server(data.path(), {"--smtp", relayFlag(closedPort)});
  PinnedClient http(server.port(), server.pinnedKey());

  const auto answer = requestCode(http, "unrelayed@example.com");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200) << answer->body;
  const std::string code = lastMailTo(data.path(), "unrelayed@example.com").code;
  const std::string log = server.output();
  EXPECT_NE(log.find("did not take the mail"), std::string::npos) << log;
  EXPECT_FALSE(containsNumber(log, code)) << log;

  const auto validated = validateCode(http, "unrelayed@example.com", code);
  ASSERT_TRUE(validated);
  EXPECT_EQ(validated->status, 200) << validated->body;
}

}  // namespace
}  // namespace gloomward::test
