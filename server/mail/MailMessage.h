#pragma once

#include <cstdint>
#include <string>

namespace gloomward::server {

// One plain-text mail. The addresses are bare (name@host) and already checked with
// isAcceptableMailAddress; the subject is one line of ASCII.
struct MailMessage {
  std::string from;
  std::string to;
  std::string subject;
  std::string text;  // the body, lines ended by "\n"
};

// The mail in Internet Message Format: From, To, Subject, Date (from `unixMillis`), Message-ID,
// MIME headers for UTF-8 text, a blank line and the body, every line ended by CRLF.
std::string renderMail(const MailMessage& mail, int64_t unixMillis);

}  // namespace gloomward::server
