/*
 * Sends request heads and bodies beyond what the server accepts, and checks both the refusal and
 * that the server neither grows with the input nor stops serving. Most requests are written byte
 * for byte on a RawConnection, since the tests need control over when a head ends and whether a
 * body follows it. The last test is the counterpart: a body of allowed size is asked for and then
 * processed.
 */
#include "tests/server/frontend/ServedFrontEnd.h"

namespace gloomward::test {
namespace {

using std::chrono::milliseconds;

constexpr size_t MIB = 1024 * 1024;

class OversizedRequests : public ServedFrontEnd {
 protected:
  // No flags are given, so the tests meet the server's own default limits.
  void SetUp() override { serve({}); }

  // Sends the request line and then `headerBytes` of header lines as fast as the server takes
  // them, while reading, and answers the status line the server sent back.
  std::string statusForHead(size_t headerBytes) {
    RawConnection connection(port());
    EXPECT_TRUE(connection.startTls());
    std::string lines;
    while (lines.size() < 64 * 1024) lines += "X-Pad-" + std::to_string(lines.size()) + ": padding\r\n";
    enum class Stage { RequestLine, Padding, EndOfHead, Sent } stage = Stage::RequestLine;
    size_t padded = 0;
    // Hands out the next piece at each call and an empty string once all is sent. The same block
    // of a little over 64 KiB is repeated, so a head of 200 MiB never lies in the test's memory.
    // Whole blocks are sent, so the padding may pass headerBytes by less than one block.
    const auto next = [&]() -> std::string {
      switch (stage) {
        case Stage::RequestLine:
          stage = Stage::Padding;
          return "GET /time HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        case Stage::Padding:
          padded += lines.size();
          if (padded >= headerBytes) stage = Stage::EndOfHead;
          return lines;
        case Stage::EndOfHead:
          stage = Stage::Sent;
          return "\r\n";
        case Stage::Sent:
          break;
      }
      return "";
    };
    const std::string answer = connection.sendWhileReceivingUntil(next, "\r\n\r\n", milliseconds(20'000));
    return answer.substr(0, answer.find("\r\n"));
  }
};

TEST_F(OversizedRequests, headsPastTheLimitsAreRefusedWith431AndTheServerStaysSmall) {
  std::string manyLines = "GET /time HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  for (int i = 0; i < 10'000; ++i) manyLines += "A" + std::to_string(i) + ":b\r\n";
  {
    RawConnection connection(port());
    ASSERT_TRUE(connection.startTls());
    connection.send(manyLines + "\r\n");
    const std::string answer = connection.receiveUntil("\r\n\r\n", milliseconds(10'000));
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 431")) << answer;
  }
  // Few lines but more than allowed, each short: the count is its own limit.
  std::string overCount = "GET /time HTTP/1.1\r\n";
  // These 101 lines come to about 700 bytes, so their size cannot be what is refused.
  for (int i = 0; i < 101; ++i) overCount += "H" + std::to_string(i) + ":v\r\n";
  {
    RawConnection connection(port());
    ASSERT_TRUE(connection.startTls());
    connection.send(overCount + "\r\n");
    EXPECT_TRUE(connection.receiveUntil("\r\n", milliseconds(10'000)).starts_with("HTTP/1.1 431"));
  }
  EXPECT_EQ(statusForHead(200 * MIB), "HTTP/1.1 431 Request Header Fields Too Large");
  // Peak memory is read after the 200 MiB head: a server that had stored it would be far above
  // this bound.
  EXPECT_LT(peakResidentBytes(server_->pid()), 100 * MIB) << "the server's peak memory";
  EXPECT_EQ(client()->get("/time")->status, 200) << "the server goes on serving";
}

TEST_F(OversizedRequests, aBodyPastTheLimitIsRefusedWith413BeforeItIsSent) {
  RawConnection connection(port());
  ASSERT_TRUE(connection.startTls());
  // Only the head is sent. The refusal must rest on the declared length, as no byte of the body
  // ever follows.
  connection.send("POST /auth HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(2 * MIB) +
                  "\r\nExpect: 100-continue\r\n\r\n");
  const std::string answer = connection.receiveUntil("\r\n\r\n", milliseconds(10'000));
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 413")) << answer;
}

TEST_F(OversizedRequests, aClientThatAsksBeforeSendingABodyIsToldToGoOn) {
  RawConnection connection(port());
  ASSERT_TRUE(connection.startTls());
  const std::string body = R"({"email":"nobody@example.com","password":"not-a-password"})";
  connection.send("POST /auth HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
                  std::to_string(body.size()) + "\r\nExpect: 100-continue\r\n\r\n");
  EXPECT_TRUE(connection.receiveUntil("\r\n\r\n", milliseconds(10'000)).starts_with("HTTP/1.1 100 Continue"));
  connection.send(body);
  // The 401 with this sentence shows that the body sent after the go-ahead was read and its login
  // tried.
  const std::string answer = connection.receiveUntil("Wrong e-mail or password.", milliseconds(10'000));
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 401")) << answer;
}

}  // namespace
}  // namespace gloomward::test
