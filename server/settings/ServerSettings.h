#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "model/JsonFwd.h"
#include "server/http/BalancerAddresses.h"
#include "server/http/HttpLimits.h"
#include "server/storage/postgres/PostgresTimeouts.h"

namespace gloomward::server {

// Where verification mails go besides the outbox: a plain SMTP relay (STARTTLS when it offers it).
struct SmtpRelayAddress {
  std::string host;
  int port = 25;
};

// The server's runtime switches, read at start from the data folder's settings.json and the
// command line (a flag wins over the file). Each key of the file is named beside its field.
struct ServerSettings {
  bool maintenance = false;                           // "maintenance": every login is refused
  std::optional<SmtpRelayAddress> smtp;               // "smtp": "HOST:PORT"; none keeps mail in the outbox only
  std::string mailFrom = "no-reply@gloomward.local";  // "mailFrom": sender of verification mails
  int64_t codeValiditySeconds = 10 * 60;              // "codeValiditySeconds": life of a verification code
  int codeRequestsPerAddress = 5;  // "codeRequestsPerAddress": codes one e-mail may ask for per window
  int codeRequestsPerClient = 20;  // "codeRequestsPerClient": codes one client address may ask for per window
  int64_t codeRequestWindowSeconds = 10 * 60;  // "codeRequestWindowSeconds": the sliding window of both limits
  int64_t clockOffsetMs = 0;                   // "clockOffsetMs": added to every reading of the server clock (tests)
  // "listen": the IPv4 or IPv6 address the server listens on, as the log writes it; 0.0.0.0 or
  // :: for every address of the machine
  std::string listen = "127.0.0.1";
  // "database": a postgresql:// URL of the database the server keeps its players in; empty
  // for the SQLite file in the data folder
  std::string database;
  // "databaseTimeoutSeconds": how long a PostgreSQL statement may run or wait for a lock
  PostgresTimeouts databaseTimeouts;
  // "workers": the threads serving requests, each with its own database session; none for one
  // per CPU the process may use
  std::optional<unsigned> workers;
  // "proxyProtocolFrom": the balancers, addresses or networks ("10.0.0.2", "10.0.1.0/24"), whose
  // connections begin with a PROXY line naming the client; none by default, when no one's do
  BalancerAddresses proxyProtocolFrom;
  // "headerBytes", "headerCount", "bodyBytes", "headSeconds", "keepAliveSeconds",
  // "connectionsPerAddress", "connections": what one client may cost (model/ConnectionReuse.h
  // says how the client's own idle limit must stay below keepAliveSeconds)
  HttpLimits http;
};

// A settings file or flag that does not fit; the message names the key and what it takes.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads `file` when it exists (a JSON object of the keys above; any other key is refused, so a
// misspelt one cannot vanish unnoticed), lays `overrides` (the same keys, from flags) over it,
// and checks every value. Throws SettingsError.
ServerSettings loadServerSettings(const std::filesystem::path& file, const Json& overrides);

}  // namespace gloomward::server
