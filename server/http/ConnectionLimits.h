#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>

#include "server/http/Beast.h"

namespace gloomward::server {

class ConnectionLimits;

// One admitted connection's place in the counts, given back when it is destroyed.
class ConnectionSlot {
 public:
  ConnectionSlot(ConnectionLimits& limits, asio::ip::address address, bool awaitingClient)
      : limits_(&limits), address_(address), awaitingClient_(awaitingClient) {}
  ConnectionSlot(ConnectionSlot&& other) noexcept;
  ConnectionSlot& operator=(ConnectionSlot&&) = delete;
  ConnectionSlot(const ConnectionSlot&) = delete;
  ~ConnectionSlot();

  // A balancer's connection whose client is now known counts as that client's from here on;
  // false, with nothing changed, when the client has its share open already.
  bool handTo(const asio::ip::address& client);

 private:
  ConnectionLimits* limits_;
  asio::ip::address address_;
  bool awaitingClient_;
};

// Counts the open connections, in all and per client address, so that one client cannot take
// every place.
class ConnectionLimits {
 public:
  ConnectionLimits(size_t perAddress, size_t total) : perAddress_(perAddress), total_(total) {}

  // A place for one more connection from `address`; nothing when its address or the server is full.
  std::optional<ConnectionSlot> admit(const asio::ip::address& address);
  // A place for a connection from a balancer whose PROXY line, naming the client, is still to
  // come. Until then it counts as the balancer's own, apart from the clients' connections:
  // nothing when the server is full or perAddress of the balancer's lines are awaited already.
  std::optional<ConnectionSlot> admitFromBalancer(const asio::ip::address& balancer);

 private:
  friend class ConnectionSlot;
  using Counts = std::map<asio::ip::address, size_t>;
  std::optional<ConnectionSlot> take(Counts& counts, const asio::ip::address& address, bool awaitingClient);
  bool move(const asio::ip::address& balancer, const asio::ip::address& client);
  void release(const asio::ip::address& address, bool awaitingClient);
  static void lower(Counts& counts, const asio::ip::address& address);

  const size_t perAddress_;
  const size_t total_;
  std::mutex mutex_;
  size_t open_ = 0;
  Counts openPerAddress_;
  Counts awaitedPerBalancer_;
};

}  // namespace gloomward::server
