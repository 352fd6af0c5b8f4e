/*
 * Judges the bytes received so far as a PROXY line. readProxyLine settles the prefix, the line
 * break and the length, and only then does readWholeLine take the fields apart. No state is kept
 * between calls, so the caller passes everything again from the first byte when more has come.
 */
#include "server/http/ProxyLine.h"

#include <charconv>
#include <vector>

#include "server/http/BalancerAddresses.h"
#include "server/http/RequestLog.h"
#include "server/util/SplitText.h"

namespace gloomward::server {
namespace {

constexpr std::string_view PREFIX = "PROXY ";

// `fault` continues a sentence that the session's log begins with "its PROXY line", so it starts
// with a verb.
ProxyLineReading refused(std::string fault) {
  ProxyLineReading reading;
  reading.outcome = ProxyLineReading::Outcome::refused;
  reading.fault = std::move(fault);
  return reading;
}

bool isPort(std::string_view text) {
  unsigned port = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, port);
  // from_chars takes no sign or space for an unsigned number, and `stop` must reach the end, so
  // "+80" and "80x" both fail. Leading zeros pass within five digits.
  return !text.empty() && text.size() <= 5 && error == std::errc{} && stop == end && port <= 65535;
}

// An address of the line's family, without a scope.
std::optional<asio::ip::address> addressOf(std::string_view text, bool v6) {
  boost::system::error_code error;
  const std::string literal(text);
  if (v6) {
    const auto address = asio::ip::make_address_v6(literal, error);
    // The parser accepts a scope, as in "fe80::1%eth0", so it is refused separately.
    if (error || literal.find('%') != std::string::npos) return std::nullopt;
    return address;
  }
  const auto address = asio::ip::make_address_v4(literal, error);
  if (error) return std::nullopt;
  return address;
}

ProxyLineReading readWholeLine(std::string_view line, size_t length) {
  // The prefix was checked before, so the line holds at least its 6 bytes.
  const std::vector<std::string_view> words = splitAt(line.substr(PREFIX.size()), ' ');
  ProxyLineReading reading;
  reading.outcome = ProxyLineReading::Outcome::complete;
  reading.length = length;
  // What follows UNKNOWN is to be ignored.
  if (words[0] == "UNKNOWN") return reading;
  if (words[0] != "TCP4" && words[0] != "TCP6") {
    return refused("names the protocol \"" + escapedForLog(words[0]) + "\", not TCP4, TCP6 or UNKNOWN");
  }
  if (words.size() != 5) {
    return refused("has " + std::to_string(words.size() - 1) +
                   " fields after the protocol, not 4 (client and server address, client and server port) "
                   "each after one space");
  }
  const bool v6 = words[0] == "TCP6";
  const auto client = addressOf(words[1], v6);
  if (!client || !addressOf(words[2], v6)) {
    return refused(std::string("has an address that is not an ") + (v6 ? "IPv6" : "IPv4") + " address");
  }
  if (!isPort(words[3]) || !isPort(words[4])) return refused("has a port that is not a number from 0 to 65535");
  reading.client = withoutIpv4Mapping(*client);
  return reading;
}

}  // namespace

ProxyLineReading readProxyLine(std::string_view received) {
  // Compares only as many bytes as have come: "PRO" may still become a PROXY line, "GET" is
  // refused at once.
  const size_t begun = std::min(received.size(), PREFIX.size());
  if (received.substr(0, begun) != PREFIX.substr(0, begun)) return refused("does not begin with \"PROXY \"");
  const size_t end = received.find("\r\n");
  const size_t stray = received.find_first_of("\r\n");
  // A lone "\r" as the last byte is let through, since its "\n" may come with the next read.
  if (stray < end && !(received[stray] == '\r' && stray + 1 == received.size())) {
    return refused("holds a line break other than \"\\r\\n\"");
  }
  if (end == std::string_view::npos) {
    if (received.size() >= PROXY_LINE_MAX_BYTES) {
      return refused("has no \"\\r\\n\" within " + std::to_string(PROXY_LINE_MAX_BYTES) + " bytes");
    }
    return {};
  }
  if (end + 2 > PROXY_LINE_MAX_BYTES) {
    return refused("is longer than " + std::to_string(PROXY_LINE_MAX_BYTES) + " bytes");
  }
  // The length counts the "\r\n", so that the caller can drop the line and go on at the byte after
  // it.
  return readWholeLine(received.substr(0, end), end + 2);
}

}  // namespace gloomward::server
