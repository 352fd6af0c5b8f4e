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
  ConnectionSlot(ConnectionLimits& limits, asio::ip::address address) : limits_(&limits), address_(address) {}
  ConnectionSlot(ConnectionSlot&& other) noexcept;
  ConnectionSlot& operator=(ConnectionSlot&&) = delete;
  ConnectionSlot(const ConnectionSlot&) = delete;
  ~ConnectionSlot();

 private:
  ConnectionLimits* limits_;
  asio::ip::address address_;
};

// Counts the open connections, in all and per client address, so that one client cannot take
// every place.
class ConnectionLimits {
 public:
  ConnectionLimits(size_t perAddress, size_t total) : perAddress_(perAddress), total_(total) {}

  // A place for one more connection from `address`; nothing when its address or the server is full.
  std::optional<ConnectionSlot> admit(const asio::ip::address& address);

 private:
  friend class ConnectionSlot;
  void release(const asio::ip::address& address);

  const size_t perAddress_;
  const size_t total_;
  std::mutex mutex_;
  size_t open_ = 0;
  std::map<asio::ip::address, size_t> openPerAddress_;
};

}  // namespace gloomward::server
