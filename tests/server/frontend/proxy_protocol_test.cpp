#include "tests/server/frontend/ServedFrontEnd.h"

namespace gloomward::test {
namespace {

using std::chrono::milliseconds;

// The balancer of these tests is 127.0.0.1; its clients are documentation addresses.
constexpr const char* BALANCER = "127.0.0.1";

std::string tcp4Line(const std::string& client) { return "PROXY TCP4 " + client + " 127.0.0.1 51234 443\r\n"; }

class ProxyProtocol : public ServedFrontEnd {
 protected:
  void serveBehindBalancer(std::vector<std::string> flags = {}) {
    flags.insert(flags.end(), {"--proxy-protocol-from", BALANCER});
    serve(flags);
  }

  std::unique_ptr<RawConnection> connect(const std::string& source = BALANCER) {
    auto connection = std::make_unique<RawConnection>(port(), source);
    EXPECT_TRUE(connection->connected()) << source;
    return connection;
  }

  // A connection from the balancer for `client`, the line in a write of its own; null when the
  // server closes it.
  std::unique_ptr<RawConnection> proxied(const std::string& client) {
    auto connection = connect();
    if (!connection->send(tcp4Line(client)) || !connection->startTls()) return nullptr;
    return connection;
  }

  static bool answersTime(RawConnection& connection) {
    return connection.send("GET /time HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n") &&
           connection.receiveUntil("\r\n\r\n", milliseconds(5000)).starts_with("HTTP/1.1 200");
  }

  // The status of POST "/auth/new_verification_code" for `email`, asked on `connection`.
  static std::string codeRequestStatus(RawConnection& connection, const std::string& email) {
    const std::string body = R"({"email":")" + email + R"("})";
    connection.send(
        "POST /auth/new_verification_code HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Content-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body);
    return connection.receiveUntil("\r\n", milliseconds(5000)).substr(0, 12);
  }
};

// Behind the balancer every connection comes from its address: the line's client is counted
// instead, against its own share.
TEST_F(ProxyProtocol, eachClientNamedByTheBalancerHasItsOwnShareOfConnections) {
  serveBehindBalancer({"--connections-per-address", "1"});
  const auto first = proxied("203.0.113.7");
  ASSERT_TRUE(first) << server_->output();
  EXPECT_TRUE(answersTime(*first));
  const auto second = proxied("203.0.113.8");
  ASSERT_TRUE(second) << "another client of the same balancer";
  EXPECT_TRUE(answersTime(*second));
  EXPECT_FALSE(proxied("203.0.113.7")) << "a second connection of the first client";
}

// nginx may send the line and the ClientHello in one segment; what was read past the line
// belongs to TLS.
TEST_F(ProxyProtocol, eachKindOfLineIsServedAloneOrInOneWriteWithTheClientHello) {
  serveBehindBalancer();
  const std::vector<std::string> lines = {
      tcp4Line("203.0.113.7"),
      "PROXY TCP6 2001:db8::7 2001:db8::5 51234 443\r\n",
      // nginx's own connections, for a client it has no address of, keep the balancer's.
      "PROXY UNKNOWN\r\n",
      "PROXY UNKNOWN 2001:db8::7 2001:db8::5 51234 443\r\n",
  };
  for (const std::string& line : lines) {
    for (const bool oneWrite : {false, true}) {
      const auto connection = connect();
      if (!oneWrite) {
        ASSERT_TRUE(connection->send(line));
      }
      EXPECT_TRUE(connection->startTls({}, oneWrite ? line : "")) << line << (oneWrite ? " in one write" : "");
      EXPECT_TRUE(answersTime(*connection)) << line << (oneWrite ? " in one write" : "");
    }
  }
}

// No answer, one log line that says what was wrong.
TEST_F(ProxyProtocol, aMissingMalformedOrOverlongLineFromTheBalancerIsClosed) {
  serveBehindBalancer({"--head-seconds", "1"});
  struct Case {
    std::string why;
    std::string sent;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"nothing at all", "", "did not come within 1 s"},
      {"TLS at once, as from a balancer that does not send the line", "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03",
       "does not begin with \"PROXY \" (it began \"\\x16\\x03"},
      {"a protocol of its own", "PROXY TCP5 203.0.113.7 127.0.0.1 51234 443\r\n", "names the protocol \"TCP5\""},
      {"a port short", "PROXY TCP4 203.0.113.7 127.0.0.1 51234\r\n", "has 3 fields"},
      {"an IPv6 client in a TCP4 line", "PROXY TCP4 2001:db8::7 127.0.0.1 51234 443\r\n",
       "has an address that is not an IPv4 address"},
      {"a bare line feed", "PROXY TCP4 203.0.113.7 127.0.0.1 51234 443\n", "holds a line break other than"},
      {"a line without end", "PROXY UNKNOWN " + std::string(200, 'x'), "has no \"\\r\\n\" within 107 bytes"},
      {"half a line, then nothing", "PROXY TCP4 203.0.", "did not come within 1 s"},
  };
  for (const Case& c : cases) {
    const size_t logBefore = server_->output().size();
    const auto connection = connect();
    ASSERT_TRUE(connection->send(c.sent)) << c.why;
    EXPECT_EQ(connection->receiveUntil("\n", milliseconds(3000)), "") << c.why;
    EXPECT_TRUE(connection->closedByServerWithin(milliseconds(100))) << c.why;
    EXPECT_TRUE(server_->waitForOutput(
        "Closed a connection from the balancer 127.0.0.1 without an answer: its PROXY line " + c.logged, logBefore))
        << c.why << "\n"
        << server_->output().substr(logBefore);
  }
}

// Anyone else who sends a PROXY line sends bytes that are not TLS, and a server without the
// setting listens to no balancer.
TEST_F(ProxyProtocol, aLineFromAnAddressNotListedIsNotTaken) {
  struct Case {
    std::vector<std::string> flags;
    std::string source;
  };
  const std::vector<Case> cases = {
      {{"--proxy-protocol-from", BALANCER}, "127.0.0.2"},
      {{"--proxy-protocol-from", "127.0.0.0/31"}, "127.0.0.2"},
      {{}, BALANCER},
  };
  for (const Case& c : cases) {
    serve(c.flags);
    const auto withLine = connect(c.source);
    ASSERT_TRUE(withLine->send(tcp4Line("203.0.113.7")));
    EXPECT_FALSE(withLine->startTls()) << c.source;
    const auto plain = connect(c.source);
    EXPECT_TRUE(plain->startTls()) << c.source << " without a line";
    EXPECT_TRUE(answersTime(*plain)) << c.source;
  }
}

// Connections whose line is still to come count as the balancer's own, up to one client's share.
TEST_F(ProxyProtocol, theLinesAwaitedFromTheBalancerAreBounded) {
  serveBehindBalancer({"--connections-per-address", "2"});
  std::vector<std::unique_ptr<RawConnection>> silent;
  silent.push_back(connect());
  silent.push_back(connect());
  EXPECT_FALSE(proxied("203.0.113.7")) << "a third line awaited";
  silent.pop_back();
  // The server sees the close a moment later.
  std::unique_ptr<RawConnection> admitted;
  for (int attempt = 0; attempt < 50 && !admitted; ++attempt) admitted = proxied("203.0.113.7");
  ASSERT_TRUE(admitted) << "the place that was given back";
  EXPECT_TRUE(answersTime(*admitted));
}

TEST_F(ProxyProtocol, verificationCodesAreLimitedPerClientNamedByTheBalancer) {
  serveBehindBalancer({"--code-requests-per-client", "1"});
  struct Case {
    std::string client;
    std::string email;
    std::string status;
  };
  const std::vector<Case> cases = {
      {"203.0.113.7", "first@example.com", "HTTP/1.1 200"},
      {"203.0.113.7", "second@example.com", "HTTP/1.1 429"},
      {"203.0.113.8", "third@example.com", "HTTP/1.1 200"},
  };
  for (const Case& c : cases) {
    const auto connection = proxied(c.client);
    ASSERT_TRUE(connection) << c.client;
    EXPECT_EQ(codeRequestStatus(*connection, c.email), c.status) << c.client << " " << c.email;
  }
}

}  // namespace
}  // namespace gloomward::test
