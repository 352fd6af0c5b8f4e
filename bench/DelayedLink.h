#pragma once

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

// A TCP relay on 127.0.0.1 that holds every chunk of bytes for a fixed time in each
// direction, so a local server is reached as over a real network link.
class DelayedLink {
 public:
  DelayedLink(int serverPort, std::chrono::milliseconds oneWayDelay);
  ~DelayedLink();
  DelayedLink(const DelayedLink&) = delete;
  DelayedLink& operator=(const DelayedLink&) = delete;

  int port() const { return port_; }

 private:
  void acceptLoop();
  void pump(int from, int to);

  int serverPort_;
  std::chrono::milliseconds delay_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  std::vector<std::thread> pumps_;
};
