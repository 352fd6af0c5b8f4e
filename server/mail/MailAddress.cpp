/*
 * Screens a mail address with a few length and character tests.
 */
#include "server/mail/MailAddress.h"

namespace gloomward::server {

bool isAcceptableMailAddress(std::string_view address) {
  const size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0 || address.size() <= 5) return false;
  if (address.size() > MAX_MAIL_ADDRESS_LENGTH) return false;
  for (const char c : address) {
    // Unsigned, so UTF-8 bytes from 0x80 up do not compare as negative and are let through.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f || c == '<' || c == '>') return false;
  }
  return true;
}

}  // namespace gloomward::server
