/*
 * Wraps libsodium's Base64 functions: one encoder serves both variants, and the decoder accepts
 * only text it can read to the end.
 */
#include "server/auth/Base64.h"

#include <sodium.h>

namespace gloomward::server {
namespace {

std::string encode(std::string_view bytes, int variant) {
  // The length counts the closing NUL, so 3 bytes need 5 characters; the resize below cuts it off.
  std::string text(sodium_base64_encoded_len(bytes.size(), variant), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    variant);
  text.resize(text.find('\0'));
  return text;
}

}  // namespace

std::string base64Encode(std::string_view bytes) { return encode(bytes, sodium_base64_VARIANT_ORIGINAL); }

std::string base64UrlEncode(std::string_view bytes) { return encode(bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING); }

std::optional<std::string> base64UrlDecode(std::string_view text) {
  // Four characters carry three bytes; the extra one covers rounding and empty text.
  std::string bytes(text.size() * 3 / 4 + 1, '\0');
  size_t length = 0;
  const char* end = nullptr;
  const int failed = sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                                       text.size(), nullptr, &length, &end, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  // Given an end pointer, libsodium stops at a foreign character without failing, so the end must
  // be compared too.
  if (failed != 0 || end != text.data() + text.size()) return std::nullopt;
  bytes.resize(length);
  return bytes;
}

}  // namespace gloomward::server
