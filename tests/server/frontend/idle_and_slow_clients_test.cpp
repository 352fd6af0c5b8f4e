/*
 * Checks that clients who send nothing, or send very slowly, do not hold up the others. One test
 * holds 2500 connections open and times new requests beside them; the other feeds request heads
 * line by line past the deadline and expects each of them to be closed. The connections stay in a
 * vector because they must remain open while the new requests are timed.
 */
#include <thread>

#include "tests/server/frontend/ServedFrontEnd.h"

namespace gloomward::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

class IdleAndSlowClients : public ServedFrontEnd {};

// Waiting connections hold no thread: a new request is served at once however many wait.
TEST_F(IdleAndSlowClients, thousandsOfIdleConnectionsDoNotDelayANewRequest) {
  constexpr int IDLE_TCP = 2000;
  constexpr int IDLE_TLS = 500;
  constexpr int PER_ADDRESS = 100;
  ASSERT_TRUE(allowOpenFiles(IDLE_TCP + IDLE_TLS + 256)) << "the test needs that many open files";
  // The long head deadline keeps the server from dropping the silent connections while the test is
  // still opening and timing.
  serve({"--head-seconds", "120", "--connections-per-address", std::to_string(PER_ADDRESS)});

  std::vector<std::unique_ptr<RawConnection>> idle;
  for (int i = 0; i < IDLE_TCP; ++i) {
    // Spreads the connections so that no address passes its share: number 250 comes from
    // 127.0.3.51. The TLS ones below start at block 100 and so share no address with these.
    idle.push_back(std::make_unique<RawConnection>(port(), clientAddress(1 + i / PER_ADDRESS, i % PER_ADDRESS)));
    ASSERT_TRUE(idle.back()->connected()) << "TCP connection " << i;
  }
  for (int i = 0; i < IDLE_TLS; ++i) {
    idle.push_back(std::make_unique<RawConnection>(port(), clientAddress(100 + i / PER_ADDRESS, i % PER_ADDRESS)));
    ASSERT_TRUE(idle.back()->startTls()) << "TLS connection " << i;
  }
  for (int attempt = 0; attempt < 5; ++attempt) EXPECT_LT(timeOfNewTimeRequest(), milliseconds(100));
  EXPECT_FALSE(idle.front()->closedByServerWithin(milliseconds(1))) << "the idle ones are still held";
}

// A client that sends its head a line at a time loses the connection at the head deadline;
// everyone else is served meanwhile.
TEST_F(IdleAndSlowClients, slowHeadsAreDroppedAtTheDeadlineWhileOthersAreServed) {
  constexpr int SLOW = 100;
  constexpr auto HEAD_DEADLINE = seconds(2);
  serve({"--head-seconds", "2"});

  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < SLOW; ++i) {
    slow.push_back(std::make_unique<RawConnection>(port()));
    ASSERT_TRUE(slow.back()->startTls()) << "slow connection " << i;
    ASSERT_TRUE(slow.back()->send("GET /time HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
  }
  const auto start = std::chrono::steady_clock::now();
  int line = 0;
  // Runs two seconds past the deadline, so lines keep arriving when it falls due and must not
  // extend it. The result of send is ignored because it may fail once the server has closed.
  while (std::chrono::steady_clock::now() - start < HEAD_DEADLINE + seconds(2)) {
    for (auto& connection : slow) connection->send("X-Line-" + std::to_string(line) + ": still coming\r\n");
    ++line;
    EXPECT_LT(timeOfNewTimeRequest(), milliseconds(500)) << "served while the slow heads are held";
    std::this_thread::sleep_for(milliseconds(250));
  }
  for (int i = 0; i < SLOW; ++i) {
    EXPECT_TRUE(slow[i]->closedByServerWithin(milliseconds(500))) << "slow connection " << i << " still open";
  }
}

}  // namespace
}  // namespace gloomward::test
