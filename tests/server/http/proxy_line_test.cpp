/*
 * Covers how a connection arriving through a balancer gets its client's address. readProxyLine
 * takes the bytes received so far and answers complete, incomplete or refused; AddressRange and
 * BalancerAddresses decide which peers count as balancers; ConnectionLimits holds a place for the
 * balancer until the line is read, then moves it to the client. The tests take these steps one at
 * a time, mostly as tables of input and expected answer, with no socket involved.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "server/http/BalancerAddresses.h"
#include "server/http/ConnectionLimits.h"
#include "server/http/ProxyLine.h"

namespace gloomward::server {
namespace {

using Outcome = ProxyLineReading::Outcome;

asio::ip::address addressOf(const std::string& text) { return asio::ip::make_address(text); }

TEST(ProxyLine, aWholeLineNamesTheClientAndEndsWhereTlsBegins) {
  struct Case {
    std::string line;
    std::string client;  // empty: none, the balancer keeps its own address
  };
  const std::string longestAddress = "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff";
  // The last row sits exactly on the limit: 14 bytes of "PROXY UNKNOWN ", 91 of filler and 2 of
  // line break make 107.
  const std::vector<Case> cases = {
      {"PROXY TCP4 203.0.113.7 10.0.0.5 51234 443\r\n", "203.0.113.7"},
      {"PROXY TCP4 0.0.0.0 255.255.255.255 0 65535\r\n", "0.0.0.0"},
      {"PROXY TCP6 2001:db8::7 2001:db8::5 51234 443\r\n", "2001:db8::7"},
      // An IPv4 client of a balancer listening on IPv6 is the same client as over IPv4.
      {"PROXY TCP6 ::ffff:203.0.113.7 ::ffff:10.0.0.5 51234 443\r\n", "203.0.113.7"},
      {"PROXY TCP6 " + longestAddress + " " + longestAddress + " 65535 65535\r\n", longestAddress},
      {"PROXY UNKNOWN\r\n", ""},
      // What follows UNKNOWN is not read.
      {"PROXY UNKNOWN ffff:f...f:ffff ffff:f...f:ffff 65535 65535\r\n", ""},
      {"PROXY UNKNOWN " + std::string(PROXY_LINE_MAX_BYTES - 16, 'x') + "\r\n", ""},
  };
  // The start of a ClientHello may come in the same read.
  for (const std::string after : {"", "\x16\x03\x01\x02\x00", "\r\n"}) {
    for (const Case& c : cases) {
      const ProxyLineReading reading = readProxyLine(c.line + after);
      ASSERT_EQ(reading.outcome, Outcome::complete) << c.line << ": " << reading.fault;
      // The length must cover the line and its break but nothing of what follows, since the bytes
      // after it belong to the next protocol.
      EXPECT_EQ(reading.length, c.line.size()) << c.line;
      EXPECT_EQ(reading.client ? reading.client->to_string() : "", c.client) << c.line;
    }
  }
}

// Every shorter piece, from no bytes up to the line lacking just its "\n", must be incomplete
// rather than refused, because a line may arrive split at any byte.
TEST(ProxyLine, theStartOfALineAsksForMore) {
  const std::string line = "PROXY TCP4 203.0.113.7 10.0.0.5 51234 443\r\n";
  for (size_t length = 0; length < line.size(); ++length) {
    EXPECT_EQ(readProxyLine(line.substr(0, length)).outcome, Outcome::incomplete) << line.substr(0, length);
  }
}

TEST(ProxyLine, anythingElseIsRefusedSayingWhatIsWrong) {
  struct Case {
    std::string received;
    std::string fault;
  };
  // Fields are split at each single space, so a doubled space makes an empty field: after the
  // first address it raises the count to 5, while in place of the source port it keeps 4 fields
  // and fails as a number. Control bytes in a quoted protocol come back escaped, as "\x1b" does.
  // The last two rows exceed the limit: one has 121 bytes and no break, the other ends its line at
  // 14 + 92 + 2 = 108.
  const std::vector<Case> cases = {
      {"\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", "does not begin with \"PROXY \""},
      {"GET /time HTTP/1.1\r\n", "does not begin with \"PROXY \""},
      {"proxy TCP4 203.0.113.7 10.0.0.5 51234 443\r\n", "does not begin with \"PROXY \""},
      {"PROXY\r\n", "does not begin with \"PROXY \""},
      {"PROXY \r\n", "names the protocol \"\""},
      {"PROXY TCP5 203.0.113.7 10.0.0.5 51234 443\r\n", "names the protocol \"TCP5\""},
      {"PROXY UNKNOWNX\r\n", "names the protocol \"UNKNOWNX\""},
      {"PROXY T\x1b[2JCP4\r\n", "names the protocol \"T\\x1b[2JCP4\""},
      {"PROXY TCP4 203.0.113.7 10.0.0.5 51234\r\n", "has 3 fields"},
      {"PROXY TCP4 203.0.113.7 10.0.0.5 51234 443 \r\n", "has 5 fields"},
      {"PROXY TCP4 203.0.113.7  10.0.0.5 51234 443\r\n", "has 5 fields"},
      {"PROXY TCP4 2001:db8::7 10.0.0.5 51234 443\r\n", "not an IPv4 address"},
      {"PROXY TCP4 203.0.113.7 10.0.0 51234 443\r\n", "not an IPv4 address"},
      {"PROXY TCP4 203.0.113.256 10.0.0.5 51234 443\r\n", "not an IPv4 address"},
      {"PROXY TCP4 localhost 10.0.0.5 51234 443\r\n", "not an IPv4 address"},
      {"PROXY TCP6 203.0.113.7 2001:db8::5 51234 443\r\n", "not an IPv6 address"},
      {"PROXY TCP6 fe80::7%eth0 2001:db8::5 51234 443\r\n", "not an IPv6 address"},
      {"PROXY TCP4 203.0.113.7 10.0.0.5 65536 443\r\n", "not a number from 0 to 65535"},
      {"PROXY TCP4 203.0.113.7 10.0.0.5 51234 -1\r\n", "not a number from 0 to 65535"},
      {"PROXY TCP4 203.0.113.7 10.0.0.5 5x234 443\r\n", "not a number from 0 to 65535"},
      {"PROXY TCP4 203.0.113.7 10.0.0.5  443\r\n", "not a number from 0 to 65535"},
      {"PROXY TCP4 203.0.113.7 10.0.0.5 51234 443\n", "line break other than"},
      {"PROXY TCP4 203.0.113.7 10.0.0.5 51234 443\r\r\n", "line break other than"},
      {"PROXY UNKNOWN\n\r\n", "line break other than"},
      {"PROXY UNKNOWN " + std::string(PROXY_LINE_MAX_BYTES, 'x'), "no \"\\r\\n\" within 107 bytes"},
      {"PROXY UNKNOWN " + std::string(PROXY_LINE_MAX_BYTES - 15, 'x') + "\r\n", "longer than 107 bytes"},
  };
  for (const Case& c : cases) {
    const ProxyLineReading reading = readProxyLine(c.received);
    EXPECT_EQ(reading.outcome, Outcome::refused) << c.received;
    // Compares a part of the message only, so its wording around that part may change.
    EXPECT_NE(reading.fault.find(c.fault), std::string::npos) << c.received << ": " << reading.fault;
  }
}

TEST(BalancerAddresses, anAddressOrNetworkIncludesItsAddressesOnly) {
  struct Case {
    std::string range;
    std::vector<std::string> inside;
    std::vector<std::string> outside;
  };
  const std::vector<Case> cases = {
      {"10.0.0.2", {"10.0.0.2", "::ffff:10.0.0.2"}, {"10.0.0.3", "::a00:2", "fd00::2"}},
      {"10.0.1.0/24", {"10.0.1.0", "10.0.1.255"}, {"10.0.0.255", "10.0.2.0"}},
      {"10.0.1.128/25", {"10.0.1.128", "10.0.1.255"}, {"10.0.1.127"}},
      {"172.16.0.0/12", {"172.16.0.1", "172.31.255.255"}, {"172.32.0.0", "172.15.255.255"}},
      {"fd00::/64", {"fd00::1", "fd00::ffff:ffff:ffff:ffff"}, {"fd00:0:0:1::1", "10.0.0.2"}},
      {"fd00::2", {"fd00::2"}, {"fd00::3"}},
  };
  for (const Case& c : cases) {
    const auto range = AddressRange::parse(c.range);
    ASSERT_TRUE(range) << c.range;
    const BalancerAddresses balancers({*range});
    for (const std::string& address : c.inside)
      EXPECT_TRUE(balancers.includes(addressOf(address))) << c.range << " " << address;
    for (const std::string& address : c.outside)
      EXPECT_FALSE(balancers.includes(addressOf(address))) << c.range << " " << address;
  }
  // A default-constructed list includes nobody, so without the setting not even a local peer may
  // name clients.
  EXPECT_FALSE(BalancerAddresses().includes(addressOf("127.0.0.1"))) << "no one by default";
}

// Parsing is strict: host names, ports, brackets, zones, spaces, signs and a missing or oversized
// prefix length all give no range.
TEST(BalancerAddresses, onlyAddressLiteralsWithAPrefixInRangeAreTaken) {
  for (const std::string text :
       {"", "localhost", "10.0.0", "10.0.0.2:80", "10.0.0.0/33", "10.0.0.0/", "/24", "10.0.0.0/-1", "10.0.0.0/+8",
        "10.0.0.0/8/8", "10.0.0.0/ 8", "fd00::/129", "[fd00::1]", "fe80::1%eth0", " 10.0.0.2"}) {
    EXPECT_FALSE(AddressRange::parse(text)) << text;
  }
  // The text is normalised to lower case and shortest form, but the bits after the prefix are
  // kept: "::2" does not become "::".
  EXPECT_EQ(AddressRange::parse("FD00:0::2/64")->text(), "fd00::2/64");
}

// A balancer's connections wait for their line apart from its clients' connections, then count
// as their client's.
TEST(ConnectionLimits, aBalancersConnectionCountsAsItsClientsOnceNamed) {
  // With a share of one, a second connection counted for the same address is already refused; the
  // 10 is never reached here.
  ConnectionLimits limits(1, 10);
  const auto balancer = addressOf("10.0.0.2");
  auto first = limits.admitFromBalancer(balancer);
  ASSERT_TRUE(first);
  EXPECT_FALSE(limits.admitFromBalancer(balancer)) << "a second line awaited past the share";

  // Naming the client frees the place held while waiting for the line and takes one from the
  // client's share.
  EXPECT_TRUE(first->handTo(addressOf("203.0.113.7")));
  auto second = limits.admitFromBalancer(balancer);
  ASSERT_TRUE(second) << "the balancer's place came back when the client was named";
  // A refused handover leaves the connection's place usable, which is why the next call can still
  // hand it to the balancer.
  EXPECT_FALSE(second->handTo(addressOf("203.0.113.7"))) << "the client has its share";
  EXPECT_TRUE(second->handTo(balancer)) << "UNKNOWN: counted as the balancer's own";
  EXPECT_FALSE(limits.admit(balancer)) << "the balancer's own share is taken";

  // Destroying the admission gives the client's place back. The balancer can still wait for a
  // third line although its own share is taken, because the two are counted apart.
  first.reset();
  auto third = limits.admitFromBalancer(balancer);
  ASSERT_TRUE(third);
  EXPECT_TRUE(third->handTo(addressOf("203.0.113.7"))) << "the client's place came back when it closed";
}

}  // namespace
}  // namespace gloomward::server
