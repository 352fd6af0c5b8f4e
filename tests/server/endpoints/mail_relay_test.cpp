/*
 * Runs the server with an SMTP relay configured and compares the verification mail kept in the
 * outbox with what the relay received, or with the log when the relay refuses connections. The
 * relay object comes before the server in each test, because its port goes into the server's flags
 * and has to stay taken while the server runs.
 */
#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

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
  // The envelope addresses carry angle brackets, as SMTP commands do, while the To header checked
  // below has the bare address.
  EXPECT_EQ(mails[0].mailFrom, "<codes@gloomward.test>");
  ASSERT_EQ(mails[0].recipients.size(), 1u);
  EXPECT_EQ(mails[0].recipients[0], "<relayed@example.com>");
  EXPECT_NE(mails[0].data.find("To: relayed@example.com\r\n"), std::string::npos) << mails[0].data;
  EXPECT_TRUE(containsNumber(mails[0].data, kept.code)) << mails[0].data;
  EXPECT_NE(server.output().find("SMTP relay " + relayFlag(relay.port())), std::string::npos) << server.output();
}

namespace {

// A port bound but not listening, held for the object's life: connections to it are refused,
// and no other program can start listening on it meanwhile.
class RefusingPort {
 public:
  // The port in the zeroed address is 0, so bind lets the system choose a free one. Without a call
  // to listen, a connection attempt is refused at once.
  RefusingPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Reads back the port the system chose. It is in network byte order, hence ntohs on the next
    // line.
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~RefusingPort() { close(fd_); }
  // A copy would close the same descriptor a second time and give the port up while the other
  // object still counts on it.
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_;
  int port_ = 0;
};

}  // namespace

TEST(MailRelay, aRelayThatIsDownIsLoggedAndTheOutboxCodeStillWorks) {
  const RefusingPort down;
  const int closedPort = down.port();
  const TempFolder data;
  const ServerProcess server(data.path(), {"--smtp", relayFlag(closedPort)});
  PinnedClient http(server.port(), server.pinnedKey());

  const auto answer = requestCode(http, "unrelayed@example.com");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200) << answer->body;
  const std::string code = lastMailTo(data.path(), "unrelayed@example.com").code;
  // The log line may land a moment after the answer was read.
  std::string log = server.output();
  // Polls up to 100 times at 50 ms, about 5 seconds, and stops as soon as the text appears. After
  // a timeout the expectation below fails and prints the log.
  for (int i = 0; i < 100 && log.find("did not take the mail") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    log = server.output();
  }
  EXPECT_NE(log.find("did not take the mail"), std::string::npos) << log;
  // The log reports the failed delivery without giving away the code.
  EXPECT_FALSE(containsNumber(log, code)) << log;

  const auto validated = validateCode(http, "unrelayed@example.com", code);
  ASSERT_TRUE(validated);
  EXPECT_EQ(validated->status, 200) << validated->body;
}

}  // namespace
}  // namespace gloomward::test
