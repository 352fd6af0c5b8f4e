#include "tests/server/frontend/ServedFrontEnd.h"

namespace gloomward::test {
namespace {

using std::chrono::milliseconds;

class ConnectionCounts : public ServedFrontEnd {
 protected:
  std::unique_ptr<RawConnection> open(const std::string& address) {
    auto connection = std::make_unique<RawConnection>(port(), address);
    EXPECT_TRUE(connection->connected()) << address;
    return connection;
  }
};

// One client address cannot take every place; other addresses still get theirs, and a place
// comes back when its connection closes.
TEST_F(ConnectionCounts, eachClientAddressHasItsShareAndTheServerItsTotal) {
  serve({"--connections-per-address", "3", "--connections", "5"});
  std::vector<std::unique_ptr<RawConnection>> first;
  for (int i = 0; i < 3; ++i) {
    first.push_back(open("127.0.0.2"));
    EXPECT_TRUE(first.back()->startTls()) << "connection " << i << " of the first address";
  }
  auto overShare = open("127.0.0.2");
  EXPECT_FALSE(overShare->startTls()) << "a fourth from one address";

  auto second = open("127.0.0.3");
  EXPECT_TRUE(second->startTls()) << "another address";
  auto third = open("127.0.0.4");
  EXPECT_TRUE(third->startTls()) << "the fifth in all";
  auto overTotal = open("127.0.0.5");
  EXPECT_FALSE(overTotal->startTls()) << "a sixth in all";

  first.pop_back();
  // The server sees the close a moment later.
  bool admitted = false;
  for (int attempt = 0; attempt < 50 && !admitted; ++attempt) admitted = open("127.0.0.2")->startTls();
  EXPECT_TRUE(admitted) << "the place that was given back";
}

// The client keeps connections for a few seconds; the server closes one idle past its own limit
// with TLS's goodbye.
TEST_F(ConnectionCounts, anIdleConnectionIsClosedAfterTheKeepAlive) {
  serve({"--keep-alive-seconds", "1"});
  auto connection = open("127.0.0.1");
  ASSERT_TRUE(connection->startTls());
  connection->send("GET /time HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_TRUE(connection->receiveUntil("\r\n\r\n", milliseconds(5000)).starts_with("HTTP/1.1 200"));
  EXPECT_FALSE(connection->closedByServerWithin(milliseconds(500)));
  EXPECT_TRUE(connection->closedByServerWithin(milliseconds(2000)));
}

}  // namespace
}  // namespace gloomward::test
