/*
 * Plays a gpsd server on a loopback socket and checks what GpsdProvider reports from it. The fake
 * serves one client on a thread of its own, while the test's thread drives the engine and the
 * provider frame by frame, so the two sides talk through the socket alone. Whether a client came
 * is read only after that thread has been joined. The cases are reports with and without a fix, a
 * denied permission, and a refused connection that is tried again.
 */
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "LocationWorld.h"
#include "platform/location/GpsdProvider.h"

namespace {

using platform::GpsdProvider;
using Start = platform::LocationPermissionService::Start;

// A tiny gpsd on a loopback port: it greets the first client as gpsd does, waits for its
// ?WATCH, sends `lines` and hangs up.
class FakeGpsd {
 public:
  explicit FakeGpsd(std::vector<std::string> lines) : lines_(std::move(lines)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port was left at zero, so the system picks a free one and getsockname() tells which. The
    // socket listens before the thread starts, so a client may connect as soon as port() is known
    // and waits in the queue until it is accepted.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 1) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("cannot listen on a loopback port");
    port_ = std::to_string(ntohs(address.sin_port));
    thread_ = std::thread([this] { serve(); });
  }
  ~FakeGpsd() {
    // The thread still uses the listener, so it is joined before the socket is closed. Without a
    // client that takes up to the one second of readable().
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
  }

  const std::string& port() const { return port_; }
  // Whether a client connected; known once the serving thread gave up waiting.
  bool clientCame() {
    // Joining makes the thread's write visible here, so a plain bool is enough. The check lets
    // this be called again, and lets the destructor run after it.
    if (thread_.joinable()) thread_.join();
    return clientCame_;
  }

 private:
  static bool readable(int fd) {
    pollfd waiting{fd, POLLIN, 0};
    // False after a second of silence and on an error. A peer that hung up counts as readable, and
    // the read that follows then returns 0.
    return ::poll(&waiting, 1, 1000) == 1;
  }
  void send(int client, const std::string& line) {
    std::string text = line + "\r\n";
    ASSERT_EQ(::write(client, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void serve() {
    if (!readable(listener_)) return;
    int client = ::accept(listener_, nullptr, nullptr);
    clientCame_ = true;
    send(client, R"({"class":"VERSION","release":"3.22","rev":"3.22","proto_major":3,"proto_minor":14})");
    std::string asked;
    char buffer[256];
    // The request may arrive in pieces, so they are gathered: "?WA" and "TCH" match only together.
    // If the client stays silent or hangs up, the wait ends and the lines are sent all the same.
    while (asked.find("?WATCH") == std::string::npos && readable(client)) {
      ssize_t got = ::read(client, buffer, sizeof buffer);
      if (got <= 0) break;
      asked.append(buffer, static_cast<std::size_t>(got));
    }
    for (auto& line : lines_) send(client, line);
    ::close(client);
  }

  std::vector<std::string> lines_;
  int listener_ = -1;
  std::string port_;
  std::thread thread_;
  bool clientCame_ = false;
};

class Gpsd : public LocationWorld {
 protected:
  // Frames until `done` holds or two seconds of real time passed.
  void runUntil(platform::LocationProvider& provider, const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      run(provider, 1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
};

TEST_F(Gpsd, reportsEachFixAndNothingWithoutOne) {
  // The first line has coordinates but mode 1, and the second is of another class, so neither is
  // reported. Modes 3 and 2 both are.
  FakeGpsd gpsd({R"({"class":"TPV","device":"/dev/ttyUSB0","mode":1,"lat":1.0,"lon":2.0})",
                 R"({"class":"SKY","device":"/dev/ttyUSB0","satellites":[]})",
                 R"({"class":"TPV","device":"/dev/ttyUSB0","mode":3,"time":"2024-05-01T10:00:00.000Z",)"
                 R"("lat":50.1,"lon":8.6,"altHAE":100.0})",
                 R"({"class":"TPV","device":"/dev/ttyUSB0","mode":2,"lat":50.2,"lon":8.7})"});
  GpsdProvider provider("127.0.0.1", gpsd.port());
  record(provider);
  // Waits for the hang-up after the last line and not for the second report, so that one report
  // too many would be noticed.
  runUntil(provider, [&] { return logged("closed the connection"); });
  ASSERT_EQ(reports.size(), 2u);
  expectNear(reports[0], {50.1, 8.6});
  expectNear(reports[1], {50.2, 8.7});
  EXPECT_FALSE(provider.connected());
}

TEST_F(Gpsd, noConnectionBeforeThePermissionIsGranted) {
  permit(Start::Denied);
  FakeGpsd gpsd({R"({"class":"TPV","mode":3,"lat":50.1,"lon":8.6})"});
  GpsdProvider provider("127.0.0.1", gpsd.port());
  record(provider);
  run(provider, 1);
  // The frames cover one second of game time, which may pass much faster in real time. This call
  // waits until the server has stopped listening for a client.
  EXPECT_FALSE(gpsd.clientCame());
  EXPECT_TRUE(reports.empty());
}

TEST_F(Gpsd, aRefusedConnectionIsToldAndTriedAgainLater) {
  // A port nobody listens on: taken and given back.
  std::string port;
  {
    FakeGpsd unused({});
    port = unused.port();
    EXPECT_FALSE(unused.clientCame());
  }
  GpsdProvider provider("127.0.0.1", port);
  run(provider, 1.0 / 60);
  EXPECT_TRUE(logged("No gpsd at 127.0.0.1:" + port));
  logLines.clear();
  // Stops half a second short of the next attempt. The run after it adds one second and so ends
  // half a second past it.
  run(provider, GpsdProvider::RETRY_SECONDS - 0.5, 0.5);
  EXPECT_FALSE(logged("No gpsd"));
  run(provider, 1, 0.5);
  EXPECT_TRUE(logged("No gpsd"));
}

}  // namespace
