/*
 * Checks how deployment settings are read and refused, from overrides and from command-line flags.
 * Most tests hand a JSON object to loadServerSettings through settingsWith, then look at the
 * resulting field or, through refusalOf, at the message of the SettingsError. The flag tests stop
 * one step earlier, at the settings object parseCommandLine builds, whose keys are the same
 * setting names.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "model/Json.h"
#include "server/cli/CommandLine.h"
#include "server/settings/ServerSettings.h"

namespace gloomward::server {
namespace {

// No settings file: only the flags' values count.
const std::filesystem::path NO_FILE = "/nonexistent/settings.json";

// Throws SettingsError when a value is refused, so tests that expect a refusal go through
// refusalOf instead.
ServerSettings settingsWith(const Json& overrides) { return loadServerSettings(NO_FILE, overrides); }

// The message of the SettingsError the value stops the start with; empty when it is taken.
std::string refusalOf(const Json& overrides) {
  // Catches SettingsError alone: any other exception escapes and fails the test instead of passing
  // for a refusal.
  try {
    settingsWith(overrides);
    return "";
  } catch (const SettingsError& error) {
    return error.what();
  }
}

TEST(ListenSetting, anAddressLiteralIsTakenAsTheLogWritesIt) {
  struct Case {
    std::string given;
    std::string kept;
  };
  const std::vector<Case> cases = {
      {"127.0.0.1", "127.0.0.1"}, {"0.0.0.0", "0.0.0.0"}, {"10.0.0.5", "10.0.0.5"}, {"::", "::"}, {"::1", "::1"},
      {"0:0:0:0:0:0:0:1", "::1"}, {"FD00::2", "fd00::2"},
  };
  for (const Case& c : cases) {
    // Addresses are compared in normalised form, so "0:0:0:0:0:0:0:1" is kept as "::1" and
    // capitals turn lower case.
    EXPECT_EQ(settingsWith({{"listen", c.given}}).listen, c.kept) << c.given;
  }
  EXPECT_EQ(settingsWith(Json::object()).listen, "127.0.0.1") << "the default keeps the server to this machine";
}

// A host name, a port or brackets would each be read as some other address, or none.
TEST(ListenSetting, anythingButAnAddressLiteralStopsTheStartSayingWhatItTakes) {
  const std::vector<Json> values = {
      "", "localhost", "127.0.0.1:8443", "[::1]", "256.0.0.1", "10.0.0", " 10.0.0.5", "0x7f000001", "*", "::1::", 8443};
  for (const Json& value : values) {
    const std::string refusal = refusalOf({{"listen", value}});
    EXPECT_NE(refusal.find("\"listen\""), std::string::npos) << value.dump() << ": " << refusal;
    // The number 8443 has the wrong JSON type and gets the message about a text; the strings have
    // the right type but are no address.
    EXPECT_NE(refusal.find(value.is_string() ? "IPv4 or IPv6 address" : "takes a text"), std::string::npos)
        << value.dump() << ": " << refusal;
  }
}

// Number settings of the deployment: left out, the default; the bounds are taken; one past them or
// a number not whole stops the start naming the setting and its range.
TEST(DeploymentSettings, aNumberWithinItsBoundsIsTakenAndAnyOtherRefused) {
  // A plain function pointer suffices because the lambdas below capture nothing; it lets fields of
  // different types share one table as int64_t.
  struct Case {
    std::string key;
    int64_t fallback;
    int64_t least;
    int64_t most;
    int64_t (*kept)(const ServerSettings&);
  };
  const std::vector<Case> cases = {
      {"databaseTimeoutSeconds", 10, 1, 3600, [](const ServerSettings& s) { return s.databaseTimeouts.seconds; }},
      // Left out: none, for one worker per CPU.
      {"workers", 0, 1, 256, [](const ServerSettings& s) { return int64_t{s.workers.value_or(0)}; }},
  };
  for (const Case& c : cases) {
    // For workers the 0 means that nothing was set; as the least accepted value is 1, it cannot be
    // confused with a real setting.
    EXPECT_EQ(c.kept(settingsWith(Json::object())), c.fallback) << c.key;
    for (const int64_t value : {c.least, c.most}) {
      EXPECT_EQ(c.kept(settingsWith({{c.key, value}})), value) << c.key;
    }
    const std::string range = "from " + std::to_string(c.least) + " to " + std::to_string(c.most);
    // For workers this tries 0 and 257, then a fraction, a number given as text, and null, which
    // is refused rather than treated as left out.
    for (const Json& value : std::vector<Json>{c.least - 1, c.most + 1, 2.5, "10", nullptr}) {
      const std::string refusal = refusalOf({{c.key, value}});
      EXPECT_NE(refusal.find("\"" + c.key + "\" takes a whole number " + range), std::string::npos)
          << c.key << " = " << value.dump() << ": " << refusal;
    }
  }
}

TEST(ProxyProtocolSetting, theBalancersAreAListOfAddressesAndNetworks) {
  EXPECT_TRUE(settingsWith(Json::object()).proxyProtocolFrom.empty()) << "no one names clients by default";
  const ServerSettings settings = settingsWith({{"proxyProtocolFrom", {"10.0.0.2", "10.0.1.0/24", "FD00::/64"}}});
  // Entries keep their order and are joined by a comma and a space, with the IPv6 network in lower
  // case.
  EXPECT_EQ(settings.proxyProtocolFrom.text(), "10.0.0.2, 10.0.1.0/24, fd00::/64");
  EXPECT_TRUE(settings.proxyProtocolFrom.includes(asio::ip::make_address("10.0.1.9")));
  EXPECT_FALSE(settings.proxyProtocolFrom.includes(asio::ip::make_address("10.0.0.3")));
  EXPECT_TRUE(settingsWith({{"proxyProtocolFrom", Json::array()}}).proxyProtocolFrom.empty());

  // A host name would trust whatever it resolves to; a text is not a list.
  const std::vector<Json> values = {"10.0.0.2",
                                    Json::array({"balancer.example"}),
                                    Json::array({"10.0.0.0/33"}),
                                    Json::array({"10.0.0.2", 5}),
                                    Json::array({""}),
                                    nullptr};
  for (const Json& value : values) {
    const std::string refusal = refusalOf({{"proxyProtocolFrom", value}});
    EXPECT_NE(refusal.find("\"proxyProtocolFrom\" takes a list of the balancers' IPv4 or IPv6 addresses"),
              std::string::npos)
        << value.dump() << ": " << refusal;
  }
}

// Puts the program name in front, since argument parsing expects it as the first entry. std::get
// throws if the arguments parse to another command than serving.
ServeCommand serveCommandOf(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "gloomward-server");
  return std::get<ServeCommand>(parseCommandLine(static_cast<int>(arguments.size()), arguments.data()));
}

TEST(ListenSetting, theFlagIsASettingOfServingAlone) {
  EXPECT_EQ(serveCommandOf({"--data", "d", "--listen", "::"}).settings["listen"], "::");
  const std::vector<const char*> accountCommand = {"gloomward-server", "--data",      "d",      "--listen",
                                                   "0.0.0.0",          "add-account", "a@b.cd", "password"};
  // Given together with an account command, the flag is a usage error rather than being silently
  // ignored.
  EXPECT_THROW(parseCommandLine(static_cast<int>(accountCommand.size()), accountCommand.data()), UsageError);
}

TEST(ProxyProtocolSetting, theFlagListsTheBalancersSeparatedByCommas) {
  // A single address still becomes an array, the only shape the setting accepts.
  EXPECT_EQ(serveCommandOf({"--data", "d", "--proxy-protocol-from", "10.0.0.2"}).settings["proxyProtocolFrom"],
            Json::array({"10.0.0.2"}));
  EXPECT_EQ(
      serveCommandOf({"--data", "d", "--proxy-protocol-from", "10.0.0.2,fd00::/64"}).settings["proxyProtocolFrom"],
      Json::array({"10.0.0.2", "fd00::/64"}));
}

}  // namespace
}  // namespace gloomward::server
