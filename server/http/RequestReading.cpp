/*
 * Stands between Beast's messages and the server's own request and response types. Limits are set
 * on the parser, and what it reports is turned into an answer or into silence. A head that parsed
 * can still be refused for its number of lines. Accepted requests and finished responses are
 * converted by moving their bodies, so the source message is spent afterwards.
 */
#include "server/http/RequestReading.h"

#include <iterator>

#include "server/http/Responses.h"

namespace gloomward::server {
namespace {

HttpResponse refusal(int status, std::string_view text) {
  HttpResponse response;
  sendText(response, status, text);
  return response;
}

HttpResponse headTooLarge(const HttpLimits& limits) {
  return refusal(431, "The request head is larger than allowed: at most " + std::to_string(limits.headerBytes) +
                          " bytes in " + std::to_string(limits.headerCount) + " header lines.");
}

}  // namespace

void applyLimits(RequestParser& parser, const HttpLimits& limits) {
  // Beast takes this limit as 32 bits, so headerBytes must fit in them.
  parser.header_limit(static_cast<std::uint32_t>(limits.headerBytes));
  parser.body_limit(limits.bodyBytes);
}

std::optional<HttpResponse> readFailureAnswer(const beast::error_code& error, const HttpLimits& limits) {
  if (error == http::error::header_limit) return headTooLarge(limits);
  if (error == http::error::body_limit) {
    return refusal(413,
                   "The request body is larger than allowed: at most " + std::to_string(limits.bodyBytes) + " bytes.");
  }
  // Any HTTP error code gives the category to compare with. Socket, TLS and timeout errors belong
  // to other categories and fall through to no answer, as do the two HTTP errors for a peer that
  // closed, before a message or in the middle of one.
  const beast::error_code endOfStream = http::error::end_of_stream;
  if (error.category() == endOfStream.category() && error != http::error::end_of_stream &&
      error != http::error::partial_message) {
    return refusal(400, "The request is not HTTP/1.1: " + error.message() + ".");
  }
  return std::nullopt;
}

std::optional<HttpResponse> headRefusal(const BeastRequest& head, const HttpLimits& limits) {
  // The parser's limit counts bytes, not lines, so many short headers pass it. Exactly headerCount
  // lines are still accepted.
  if (static_cast<size_t>(std::distance(head.begin(), head.end())) > limits.headerCount) return headTooLarge(limits);
  return std::nullopt;
}

HttpRequest toHttpRequest(BeastRequest&& message, std::string remoteAddress) {
  HttpRequest request;
  request.method = std::string(message.method_string());
  request.target = std::string(message.target());
  // A header sent twice stays two entries, in the order received.
  for (const auto& field : message) request.headers.emplace_back(field.name_string(), field.value());
  request.body = std::move(message.body());
  request.remoteAddress = std::move(remoteAddress);
  return request;
}

BeastResponse toBeastResponse(HttpResponse&& response, unsigned version, bool keepAlive) {
  BeastResponse message(static_cast<http::status>(response.status), version);
  if (!response.contentType.empty()) message.set(http::field::content_type, response.contentType);
  // set replaces a field of the same name, so a Content-Type among these headers wins over
  // contentType.
  for (auto& [name, value] : response.headers) message.set(name, value);
  message.body() = std::move(response.body);
  message.keep_alive(keepAlive);
  // Works out Content-Length from the body, so it must follow the move above.
  message.prepare_payload();
  return message;
}

}  // namespace gloomward::server
