/*
 * Turns the settings file and the command line's overrides into one checked ServerSettings.
 * loadServerSettings merges the two JSON objects first and refuses unknown keys, then reads the
 * merged object key by key, mostly through one small reader per kind of value. A missing key keeps
 * its default, which the callers pass in from a fresh ServerSettings. A value that does not fit
 * throws SettingsError, so the first bad setting ends the load and no half-filled result gets out.
 */
#include "server/settings/ServerSettings.h"

#include <algorithm>
#include <boost/asio/ip/address.hpp>
#include <charconv>
#include <vector>

#include "model/Json.h"
#include "server/mail/MailAddress.h"
#include "server/storage/DatabaseUrl.h"
#include "server/util/Files.h"

namespace gloomward::server {
namespace {

// A number setting and its smallest and largest allowed values.
template <typename Number>
Number readNumber(const Json& settings, const char* key, Number fallback, Number least, Number most) {
  // The fallback is returned without a range check. This test must also come before the lookup
  // below, since operator[] on a const Json may not be used with a missing key.
  if (!settings.contains(key)) return fallback;
  const Json& value = settings[key];
  // The type is tested first, so get() never meets a text or a null. A fraction is refused even
  // when it is whole: 10.0 is no integer to the JSON library. The limits are compared as int64_t,
  // before the value is narrowed to Number.
  if (!value.is_number_integer() || value.get<int64_t>() < static_cast<int64_t>(least) ||
      value.get<int64_t>() > static_cast<int64_t>(most)) {
    throw SettingsError("The setting \"" + std::string(key) + "\" takes a whole number from " + std::to_string(least) +
                        " to " + std::to_string(most) + ", not " + value.dump() + ".");
  }
  return static_cast<Number>(value.get<int64_t>());
}

std::string readText(const Json& settings, const char* key, const std::string& fallback) {
  // Only a missing key gives the fallback; a key set to null is present, is no text, and is
  // refused.
  if (!settings.contains(key)) return fallback;
  if (!settings[key].is_string()) {
    throw SettingsError("The setting \"" + std::string(key) + "\" takes a text, not " + settings[key].dump() + ".");
  }
  return settings[key].get<std::string>();
}

std::optional<SmtpRelayAddress> readRelay(const Json& settings) {
  const std::string text = readText(settings, "smtp", "");
  // An empty text means no relay, so an empty override also switches off a relay the file names.
  if (text.empty()) return std::nullopt;
  // The last colon splits host from port, so an IPv6 host keeps its own colons: "::1:25" gives
  // host "::1" and port 25.
  const size_t colon = text.rfind(':');
  const auto refuse = [&text] {
    return SettingsError("The setting \"smtp\" takes HOST:PORT (for example 127.0.0.1:25), not \"" + text + "\".");
  };
  if (colon == std::string::npos || colon == 0) throw refuse();
  const std::string host = text.substr(0, colon);
  if (host.find_first_of(" /@?#[]\t\r\n") != std::string::npos) throw refuse();
  int port = 0;
  const char* end = text.data() + text.size();
  // Parsing starts just after the colon and must use up the rest: "mail:" has no digits,
  // "mail:25x" stops early, and "mail:70000" parses but lies above 65535.
  const auto [stop, error] = std::from_chars(text.data() + colon + 1, end, port);
  if (error != std::errc{} || stop != end || port < 1 || port > 65535) throw refuse();
  return SmtpRelayAddress{host, port};
}

// An address literal only: a host name could resolve to another address than the one meant.
std::string readListenAddress(const Json& settings, const std::string& fallback) {
  const std::string text = readText(settings, "listen", fallback);
  boost::system::error_code error;
  // With an error_code argument make_address reports a bad text instead of throwing, so the
  // refusal can name the setting.
  const auto address = boost::asio::ip::make_address(text, error);
  if (error) {
    throw SettingsError(
        "The setting \"listen\" takes an IPv4 or IPv6 address such as 127.0.0.1, 10.0.0.5, "
        "0.0.0.0 or :: (every address of the machine), not \"" +
        text + "\".");
  }
  // The address goes back in its normal form, not as typed: "0:0:0:0:0:0:0:1" becomes "::1".
  return address.to_string();
}

// Literals only, as for "listen"; trusting a name would trust whatever it resolves to.
BalancerAddresses readBalancers(const Json& settings) {
  if (!settings.contains("proxyProtocolFrom")) return {};
  const Json& value = settings["proxyProtocolFrom"];
  const auto refuse = [&value] {
    return SettingsError(
        "The setting \"proxyProtocolFrom\" takes a list of the balancers' IPv4 or IPv6 addresses or networks, "
        "such as [\"10.0.0.2\", \"10.0.1.0/24\", \"fd00::/64\"] (--proxy-protocol-from 10.0.0.2,10.0.1.0/24), not " +
        value.dump() + ".");
  };
  if (!value.is_array()) throw refuse();
  std::vector<AddressRange> ranges;
  for (const Json& entry : value) {
    // An entry that is no text counts as unparsable here, which spares get() a type error of its
    // own. One bad entry refuses the whole list; none is skipped.
    const auto range = entry.is_string() ? AddressRange::parse(entry.get<std::string>()) : std::nullopt;
    if (!range) throw refuse();
    ranges.push_back(*range);
  }
  return BalancerAddresses(std::move(ranges));
}

Json readSettingsFile(const std::filesystem::path& file) {
  // No file is the same as an empty one of the form {}: every setting keeps its default unless an
  // override sets it.
  if (!std::filesystem::exists(file)) return Json::object();
  // With exceptions off, broken JSON yields a discarded value, which is no object, so a syntax
  // error and a file holding, say, a list end in the same SettingsError.
  Json settings = Json::parse(readFile(file), nullptr, false);
  if (!settings.is_object()) {
    throw SettingsError("The settings file " + file.string() + " is not a JSON object of settings.");
  }
  return settings;
}

}  // namespace

ServerSettings loadServerSettings(const std::filesystem::path& file, const Json& overrides) {
  Json settings = readSettingsFile(file);
  // Replaces whole top-level values: a `proxyProtocolFrom` override takes the place of the file's
  // list and is not added to it.
  settings.update(overrides);

  // A new setting needs its key here as well as a read below; without it the key is refused before
  // anything reads it. The error text lists these names in this order.
  static const std::vector<std::string> known = {"maintenance",
                                                 "smtp",
                                                 "mailFrom",
                                                 "codeValiditySeconds",
                                                 "codeRequestsPerAddress",
                                                 "codeRequestsPerClient",
                                                 "codeRequestWindowSeconds",
                                                 "clockOffsetMs",
                                                 "headerBytes",
                                                 "headerCount",
                                                 "bodyBytes",
                                                 "headSeconds",
                                                 "keepAliveSeconds",
                                                 "connectionsPerAddress",
                                                 "connections",
                                                 "database",
                                                 "databaseTimeoutSeconds",
                                                 "listen",
                                                 "workers",
                                                 "proxyProtocolFrom"};
  for (const auto& [key, value] : settings.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      std::string list;
      for (const std::string& name : known) list += (list.empty() ? "" : ", ") + name;
      throw SettingsError("Unknown setting \"" + key + "\" in " + file.string() + ". Known: " + list + ".");
    }
  }

  ServerSettings result;
  if (settings.contains("maintenance")) {
    if (!settings["maintenance"].is_boolean()) {
      throw SettingsError("The setting \"maintenance\" takes true or false, not " + settings["maintenance"].dump() +
                          ".");
    }
    result.maintenance = settings["maintenance"].get<bool>();
  }
  result.smtp = readRelay(settings);
  result.mailFrom = readText(settings, "mailFrom", result.mailFrom);
  // Checked after the fallback is applied, so the built-in sender has to pass as well.
  if (!isAcceptableMailAddress(result.mailFrom)) {
    throw SettingsError("The setting \"mailFrom\" takes a bare address such as no-reply@example.com, not \"" +
                        result.mailFrom + "\".");
  }
  constexpr int64_t DAY = 24 * 60 * 60;
  // The type is spelled out where the field is not an int: the plain 1 would otherwise make the
  // compiler deduce two different types for Number.
  result.codeValiditySeconds = readNumber<int64_t>(settings, "codeValiditySeconds", result.codeValiditySeconds, 1, DAY);
  result.codeRequestsPerAddress =
      readNumber(settings, "codeRequestsPerAddress", result.codeRequestsPerAddress, 1, 1'000'000);
  result.codeRequestsPerClient =
      readNumber(settings, "codeRequestsPerClient", result.codeRequestsPerClient, 1, 1'000'000);
  result.codeRequestWindowSeconds =
      readNumber<int64_t>(settings, "codeRequestWindowSeconds", result.codeRequestWindowSeconds, 1, DAY);
  // 31,622,400,000 ms, too large for 32 bits; DAY being int64_t keeps the product in 64.
  constexpr int64_t YEAR_MS = 366 * DAY * 1000;
  result.clockOffsetMs = readNumber<int64_t>(settings, "clockOffsetMs", result.clockOffsetMs, -YEAR_MS, YEAR_MS);
  constexpr int64_t HOUR = 60 * 60;
  result.databaseTimeouts.seconds =
      readNumber<int64_t>(settings, "databaseTimeoutSeconds", result.databaseTimeouts.seconds, 1, HOUR);
  result.listen = readListenAddress(settings, result.listen);
  // `workers` has no number as its default, so it is read only when given and otherwise stays
  // empty. The fallback 1 just fills the parameter and is never returned.
  if (settings.contains("workers")) result.workers = readNumber<unsigned>(settings, "workers", 1, 1, 256);
  result.proxyProtocolFrom = readBalancers(settings);
  HttpLimits& http = result.http;
  constexpr size_t MIB = 1024 * 1024;
  http.headerBytes = readNumber<size_t>(settings, "headerBytes", http.headerBytes, 1024, MIB);
  http.headerCount = readNumber<size_t>(settings, "headerCount", http.headerCount, 8, 10'000);
  http.bodyBytes = readNumber<size_t>(settings, "bodyBytes", http.bodyBytes, 1024, 64 * MIB);
  http.headSeconds = readNumber<int64_t>(settings, "headSeconds", http.headSeconds, 1, HOUR);
  http.keepAliveSeconds = readNumber<int64_t>(settings, "keepAliveSeconds", http.keepAliveSeconds, 1, HOUR);
  http.connectionsPerAddress =
      readNumber<size_t>(settings, "connectionsPerAddress", http.connectionsPerAddress, 1, 1'000'000);
  http.connections = readNumber<size_t>(settings, "connections", http.connections, 1, 1'000'000);
  result.database = readText(settings, "database", result.database);
  if (!result.database.empty() && !isPostgresUrl(result.database)) {
    throw SettingsError(
        "The setting \"database\" takes a postgresql:// URL, or leave it out for the SQLite file in "
        "the data folder; got \"" +
        withoutPassword(result.database) + "\".");
  }
  return result;
}

}  // namespace gloomward::server
