#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/http/Beast.h"

namespace gloomward::server {

// An IPv4 or IPv6 address with the number of leading bits that must match: "10.0.0.2" (all of
// them) or "10.0.1.0/24".
class AddressRange {
 public:
  // Nothing unless `text` is an address literal, optionally followed by "/" and a prefix length
  // in decimal (0 to 32 for IPv4, 0 to 128 for IPv6).
  static std::optional<AddressRange> parse(std::string_view text);

  bool includes(const asio::ip::address& address) const;
  // As given, the address in its usual form: "10.0.1.0/24", "fd00::2".
  const std::string& text() const { return text_; }

 private:
  bool v6_ = false;
  std::array<uint8_t, 16> bytes_{};
  unsigned prefixBits_ = 0;
  std::string text_;
};

// The balancers allowed to name a connection's client with a PROXY protocol line; no one when
// empty.
class BalancerAddresses {
 public:
  BalancerAddresses() = default;
  explicit BalancerAddresses(std::vector<AddressRange> ranges) : ranges_(std::move(ranges)) {}

  // An IPv4 peer seen through an IPv6 socket ("::ffff:10.0.0.2") is the IPv4 address it maps.
  bool includes(const asio::ip::address& peer) const;
  bool empty() const { return ranges_.empty(); }
  // "10.0.0.2, 10.0.1.0/24", for the log.
  std::string text() const;

 private:
  std::vector<AddressRange> ranges_;
};

// `address` with an IPv4-mapped IPv6 address ("::ffff:10.0.0.2") as the IPv4 address it maps,
// so that a client counts as one whichever way its address came.
asio::ip::address withoutIpv4Mapping(const asio::ip::address& address);

}  // namespace gloomward::server
