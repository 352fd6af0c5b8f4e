#include "server/http/ConnectionLimits.h"

#include <utility>

namespace gloomward::server {

ConnectionSlot::ConnectionSlot(ConnectionSlot&& other) noexcept
    : limits_(std::exchange(other.limits_, nullptr)), address_(other.address_) {}

ConnectionSlot::~ConnectionSlot() {
  if (limits_) limits_->release(address_);
}

std::optional<ConnectionSlot> ConnectionLimits::admit(const asio::ip::address& address) {
  const std::lock_guard lock(mutex_);
  size_t& fromAddress = openPerAddress_[address];
  if (open_ >= total_ || fromAddress >= perAddress_) {
    if (fromAddress == 0) openPerAddress_.erase(address);
    return std::nullopt;
  }
  ++fromAddress;
  ++open_;
  return ConnectionSlot(*this, address);
}

void ConnectionLimits::release(const asio::ip::address& address) {
  const std::lock_guard lock(mutex_);
  --open_;
  const auto found = openPerAddress_.find(address);
  if (--found->second == 0) openPerAddress_.erase(found);
}

}  // namespace gloomward::server
