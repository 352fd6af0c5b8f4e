/*
 * Keeps the counts behind connection admission, with each ConnectionSlot holding one place until
 * its destructor returns it. A balancer's connection is counted under the balancer first, and
 * handTo() moves it to the client's count once that is known. One mutex guards the counts, and
 * slots point back to their ConnectionLimits, which must outlive them.
 */
#include "server/http/ConnectionLimits.h"

#include <utility>

namespace gloomward::server {

// Emptying the source makes sure one place is released only once.
ConnectionSlot::ConnectionSlot(ConnectionSlot&& other) noexcept
    : limits_(std::exchange(other.limits_, nullptr)),
      address_(other.address_),
      awaitingClient_(other.awaitingClient_) {}

ConnectionSlot::~ConnectionSlot() {
  if (limits_) limits_->release(address_, awaitingClient_);
}

bool ConnectionSlot::handTo(const asio::ip::address& client) {
  // A refused move leaves the place counted under the balancer, so the destructor still lowers the
  // right map.
  if (!limits_ || !awaitingClient_ || !limits_->move(address_, client)) return false;
  address_ = client;
  awaitingClient_ = false;
  return true;
}

std::optional<ConnectionSlot> ConnectionLimits::admit(const asio::ip::address& address) {
  const std::lock_guard lock(mutex_);
  return take(openPerAddress_, address, false);
}

std::optional<ConnectionSlot> ConnectionLimits::admitFromBalancer(const asio::ip::address& balancer) {
  const std::lock_guard lock(mutex_);
  return take(awaitedPerBalancer_, balancer, true);
}

std::optional<ConnectionSlot> ConnectionLimits::take(Counts& counts, const asio::ip::address& address,
                                                     bool awaitingClient) {
  // The lookup creates a missing entry at zero; a refusal erases it again, so refused addresses do
  // not pile up.
  size_t& fromAddress = counts[address];
  if (open_ >= total_ || fromAddress >= perAddress_) {
    if (fromAddress == 0) counts.erase(address);
    return std::nullopt;
  }
  ++fromAddress;
  ++open_;
  // The temporary is destroyed while mutex_ is still held. Had the move not cleared its limits_,
  // release() would lock the mutex a second time.
  return ConnectionSlot(*this, address, awaitingClient);
}

bool ConnectionLimits::move(const asio::ip::address& balancer, const asio::ip::address& client) {
  const std::lock_guard lock(mutex_);
  size_t& fromClient = openPerAddress_[client];
  if (fromClient >= perAddress_) {
    if (fromClient == 0) openPerAddress_.erase(client);
    return false;
  }
  // open_ stays as it is: the connection already has its place in the total.
  ++fromClient;
  lower(awaitedPerBalancer_, balancer);
  return true;
}

void ConnectionLimits::release(const asio::ip::address& address, bool awaitingClient) {
  const std::lock_guard lock(mutex_);
  --open_;
  lower(awaitingClient ? awaitedPerBalancer_ : openPerAddress_, address);
}

void ConnectionLimits::lower(Counts& counts, const asio::ip::address& address) {
  const auto found = counts.find(address);
  if (--found->second == 0) counts.erase(found);
}

}  // namespace gloomward::server
