#pragma once

#include <stdexcept>
#include <string>

#include "server/settings/ServerSettings.h"

namespace gloomward::server {

// A relay that did not take a mail; the message says which and why.
class MailError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Hands mails to an SMTP relay (smtp://HOST:PORT, upgraded with STARTTLS when the relay offers
// it, no login). Each send is one connection of at most SEND_TIMEOUT_SECONDS, on the calling
// thread; any number of threads may send at once. Needs curl_global_init() to have run.
class SmtpRelay {
 public:
  static constexpr long CONNECT_TIMEOUT_SECONDS = 5;
  static constexpr long SEND_TIMEOUT_SECONDS = 20;

  explicit SmtpRelay(SmtpRelayAddress address);

  // `message` is a whole mail in Internet Message Format with CRLF line ends. Throws MailError.
  void send(const std::string& from, const std::string& to, const std::string& message) const;

  // "HOST:PORT", for log lines.
  std::string name() const;

 private:
  SmtpRelayAddress address_;
};

}  // namespace gloomward::server
