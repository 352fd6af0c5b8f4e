/*
 * Decides whether a connection's peer is one of the configured balancers. parse() turns text into
 * a family, up to 16 address bytes and a prefix length, and AddressRange::includes() compares that
 * many leading bits. BalancerAddresses tries its ranges in turn, after reducing an IPv4-mapped
 * peer to plain IPv4, since ranges match only within their own family.
 */
#include "server/http/BalancerAddresses.h"

#include <charconv>

namespace gloomward::server {

std::optional<AddressRange> AddressRange::parse(std::string_view text) {
  const size_t slash = text.find('/');
  boost::system::error_code error;
  const auto address = asio::ip::make_address(std::string(text.substr(0, slash)), error);
  // A scope ("fe80::1%eth0") names an interface, not a machine.
  if (error || (address.is_v6() && address.to_v6().scope_id() != 0)) return std::nullopt;

  AddressRange range;
  range.v6_ = address.is_v6();
  const unsigned width = range.v6_ ? 128 : 32;
  range.prefixBits_ = width;
  if (slash != std::string_view::npos) {
    const std::string_view digits = text.substr(slash + 1);
    const char* end = digits.data() + digits.size();
    const auto [stop, failed] = std::from_chars(digits.data(), end, range.prefixBits_);
    // prefixBits_ is unsigned, so from_chars refuses a minus sign. A length of 0 is accepted and
    // matches every address of the family.
    if (digits.empty() || digits.size() > 3 || failed != std::errc{} || stop != end || range.prefixBits_ > width) {
      return std::nullopt;
    }
  }
  if (range.v6_) {
    range.bytes_ = address.to_v6().to_bytes();
  } else {
    const auto v4 = address.to_v4().to_bytes();
    // IPv4 fills the first four bytes and the rest stay zero; includes() lays out the peer the
    // same way. Bits past the prefix are kept here and ignored when comparing.
    std::copy(v4.begin(), v4.end(), range.bytes_.begin());
  }
  range.text_ = address.to_string();
  if (slash != std::string_view::npos) range.text_ += "/" + std::to_string(range.prefixBits_);
  return range;
}

bool AddressRange::includes(const asio::ip::address& address) const {
  if (address.is_v6() != v6_) return false;
  std::array<uint8_t, 16> bytes{};
  if (v6_) {
    bytes = address.to_v6().to_bytes();
  } else {
    const auto v4 = address.to_v4().to_bytes();
    std::copy(v4.begin(), v4.end(), bytes.begin());
  }
  const unsigned whole = prefixBits_ / 8;
  for (unsigned i = 0; i < whole; ++i) {
    if (bytes[i] != bytes_[i]) return false;
  }
  const unsigned rest = prefixBits_ % 8;
  // Needed for full-length prefixes too: at /128 whole is 16, and bytes[16] would be past the end.
  if (rest == 0) return true;
  const auto mask = static_cast<uint8_t>(0xff << (8 - rest));
  return (bytes[whole] & mask) == (bytes_[whole] & mask);
}

bool BalancerAddresses::includes(const asio::ip::address& peer) const {
  const auto address = withoutIpv4Mapping(peer);
  for (const AddressRange& range : ranges_) {
    if (range.includes(address)) return true;
  }
  return false;
}

std::string BalancerAddresses::text() const {
  std::string text;
  for (const AddressRange& range : ranges_) text += (text.empty() ? "" : ", ") + range.text();
  return text;
}

asio::ip::address withoutIpv4Mapping(const asio::ip::address& address) {
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
  }
  return address;
}

}  // namespace gloomward::server
