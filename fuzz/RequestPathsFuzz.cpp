// The decoding of request targets into path segments, fed arbitrary bytes. Whatever it answers
// holds no NUL, and encoded again escape by escape it decodes to the same segments: no byte of
// a segment is lost, and none moves into another segment.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "server/http/Router.h"

namespace {

std::string percentEncoded(const std::string& segment) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : segment) {
    const auto byte = static_cast<unsigned char>(c);
    encoded += '%';
    encoded += HEX[byte >> 4];
    encoded += HEX[byte & 15];
  }
  return encoded;
}

[[noreturn]] void fail(const char* why, std::string_view target) {
  std::fprintf(stderr, "%s: \"%.*s\"\n", why, static_cast<int>(target.size()), target.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view target(reinterpret_cast<const char*>(data), size);
  const auto segments = gloomward::server::decodePathSegments(target);
  if (!segments) return 0;
  if (segments->empty()) fail("A path without segments", target);
  std::string encoded;
  for (const auto& segment : *segments) {
    if (segment.find('\0') != std::string::npos) fail("A segment holds NUL", target);
    encoded += '/' + percentEncoded(segment);
  }
  if (gloomward::server::decodePathSegments(encoded) != segments) fail("Encoded again it decodes otherwise", target);
  return 0;
}
