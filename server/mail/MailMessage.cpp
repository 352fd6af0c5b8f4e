/*
 * Renders a mail as the exact text that is stored or sent: headers, a blank line, then the body.
 * Addresses and subject go in as they are, so they must meet MailMessage's rules beforehand; only
 * the body's line ends are changed.
 */
#include "server/mail/MailMessage.h"

#include <cstdio>
#include <ctime>

#include "server/util/RandomId.h"

namespace gloomward::server {
namespace {

// RFC 5322 date in UTC, in English whatever the process locale: "Tue, 03 Mar 2020 14:05:09 +0000".
std::string mailDate(int64_t unixMillis) {
  static const char* const DAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  // The date takes 31 characters and a NUL for a four-digit year.
  char text[40];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", DAYS[utc.tm_wday], utc.tm_mday,
                MONTHS[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

// Drops each "\r" and writes "\r\n" for each "\n", so text that already has CRLF is not doubled:
// "a\r\nb\n" becomes "a\r\nb\r\n". A last line without "\n" stays unended.
std::string withCrlf(const std::string& text) {
  std::string lines;
  for (const char c : text) {
    if (c == '\n') {
      lines += "\r\n";
    } else if (c != '\r') {
      lines += c;
    }
  }
  return lines;
}

}  // namespace

std::string renderMail(const MailMessage& mail, int64_t unixMillis) {
  // The part after the "@", used to complete the Message-ID.
  const std::string domain = mail.from.substr(mail.from.find('@') + 1);
  std::string message;
  message += "From: Gloomward <" + mail.from + ">\r\n";
  message += "To: " + mail.to + "\r\n";
  message += "Subject: " + mail.subject + "\r\n";
  message += "Date: " + mailDate(unixMillis) + "\r\n";
  message += "Message-ID: <" + randomHexId(16) + "@" + domain + ">\r\n";
  message += "MIME-Version: 1.0\r\n";
  message += "Content-Type: text/plain; charset=utf-8\r\n";
  message += "Content-Transfer-Encoding: 8bit\r\n";
  // The empty line ends the headers; what follows is body.
  message += "\r\n";
  message += withCrlf(mail.text);
  return message;
}

}  // namespace gloomward::server
