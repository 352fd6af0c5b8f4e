// Raw bytes as a client sends them, read the way the front end reads a request: the parser
// under the limits, then the head checks, then the request handlers see. The bytes must end
// as a request, a refusal of the kinds the front end sends (400, 413, 431), or a wait for more.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "server/http/RequestReading.h"

using namespace gloomward::server;

namespace {

// Small limits, so that the fuzzer reaches them with short inputs.
HttpLimits smallLimits() {
  HttpLimits limits;
  limits.headerBytes = 1024;
  limits.headerCount = 8;
  limits.bodyBytes = 2048;
  return limits;
}

void expectRefusalKind(const HttpResponse& refusal) {
  if (refusal.status == 400 || refusal.status == 413 || refusal.status == 431) return;
  std::fprintf(stderr, "Refused with %d: %s\n", refusal.status, refusal.body.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const HttpLimits limits = smallLimits();
  RequestParser parser;
  applyLimits(parser, limits);
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  beast::error_code error;
  bool checkedHead = false;
  // Fed in pieces, as reads arrive; the parser keeps what it could not use yet.
  std::string pending;
  while (!rest.empty() && !parser.is_done()) {
    const size_t piece = std::min<size_t>(rest.size(), 1 + static_cast<unsigned char>(rest[0]) % 64);
    pending.append(rest.substr(0, piece));
    rest.remove_prefix(piece);
    const size_t used = parser.put(asio::buffer(pending), error);
    if (error == http::error::need_more) {
      error = {};
      pending.erase(0, used);
      continue;
    }
    if (error) break;
    pending.erase(0, used);
    if (parser.is_header_done() && !checkedHead) {
      checkedHead = true;
      if (auto refusal = headRefusal(parser.get(), limits)) return expectRefusalKind(*refusal), 0;
    }
  }
  if (error) {
    if (auto refusal = readFailureAnswer(error, limits)) expectRefusalKind(*refusal);
    return 0;
  }
  if (!parser.is_done()) return 0;
  const HttpRequest request = toHttpRequest(parser.release(), "127.0.0.1");
  if (request.method.empty() || request.target.empty() || request.body.size() > limits.bodyBytes) std::abort();
  for (const auto& value : request.queryValues("slot")) {
    if (value.find('\0') != std::string::npos) std::abort();
  }
  return 0;
}
