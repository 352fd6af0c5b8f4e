/*
 * Relays TCP connections to a local server with added latency. One acceptor thread pairs each
 * client with a new server connection and starts two pumps, one per direction; a pump reads on its
 * own thread and sends from a second one, with a queue of timed chunks between them. The loops
 * that poll wait at most 100 ms at a time, so they soon notice stop_.
 */
#include "DelayedLink.h"

#include <arpa/inet.h>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Otherwise TCP may hold small writes back to merge them, adding delay beyond the configured one.
void noDelay(int fd) {
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

}  // namespace

DelayedLink::DelayedLink(int serverPort, std::chrono::milliseconds oneWayDelay)
    : serverPort_(serverPort), delay_(oneWayDelay) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  // Port 0 lets the system pick a free port, which getsockname reads back below.
  sockaddr_in address = loopback(0);
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 64) != 0)
    throw std::runtime_error("the delayed link cannot listen on 127.0.0.1");
  socklen_t length = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

DelayedLink::~DelayedLink() {
  stop_ = true;
  shutdown(listener_, SHUT_RDWR);
  close(listener_);
  acceptor_.join();
  // The acceptor is joined first because it is the thread that adds pumps; from then on the list
  // no longer changes.
  for (auto& pump : pumps_) pump.join();
}

void DelayedLink::acceptLoop() {
  while (!stop_) {
    pollfd waiting{listener_, POLLIN, 0};
    if (poll(&waiting, 1, 100) <= 0) continue;
    int client = accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    int server = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(serverPort_);
    if (connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(client);
      close(server);
      continue;
    }
    noDelay(client);
    noDelay(server);
    pumps_.emplace_back([this, client, server] { pump(client, server); });
    pumps_.emplace_back([this, client, server] { pump(server, client); });
  }
}

// Copies `from` to `to`: each chunk leaves `delay_` after it arrived, while later chunks keep
// arriving, as on a link with that latency; ends when either side closes.
void DelayedLink::pump(int from, int to) {
  using Clock = std::chrono::steady_clock;
  std::mutex lock;
  std::condition_variable changed;
  std::deque<std::pair<Clock::time_point, std::string>> inFlight;
  bool closed = false;

  std::thread writer([&] {
    std::unique_lock guard(lock);
    for (;;) {
      changed.wait(guard, [&] { return closed || !inFlight.empty(); });
      // Reached with an empty queue only after closing, so chunks already read are still sent
      // first.
      if (inFlight.empty()) break;
      auto [due, chunk] = std::move(inFlight.front());
      inFlight.pop_front();
      // Released while sleeping and writing, so the reader can keep queueing.
      guard.unlock();
      // The due time was fixed on arrival: with a 40 ms delay, chunks read at 0 and 5 ms leave at
      // about 40 and 45 ms, not 40 and 80.
      std::this_thread::sleep_until(due);
      for (std::size_t sent = 0; sent < chunk.size();) {
        ssize_t w = write(to, chunk.data() + sent, chunk.size() - sent);
        if (w <= 0) return;
        sent += static_cast<std::size_t>(w);
      }
      guard.lock();
    }
    // Ends only the sending half, so the opposite pump can still deliver a reply.
    shutdown(to, SHUT_WR);
  });

  char buffer[16384];
  while (!stop_) {
    pollfd waiting{from, POLLIN, 0};
    if (poll(&waiting, 1, 100) <= 0) continue;
    ssize_t n = read(from, buffer, sizeof buffer);
    if (n <= 0) break;
    std::lock_guard guard(lock);
    inFlight.emplace_back(Clock::now() + delay_, std::string(buffer, static_cast<std::size_t>(n)));
    changed.notify_one();
  }
  {
    std::lock_guard guard(lock);
    // Set under the lock, so the writer cannot miss it between testing its condition and going to
    // sleep.
    closed = true;
  }
  changed.notify_one();
  // The writer uses this call's local variables, so the call must outlast it.
  writer.join();
}
