#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/Json.h"
#include "server/http/Responses.h"

namespace gloomward::server {

// Largest request body the server reads; bigger ones are refused before they are read.
inline constexpr size_t MAX_BODY_BYTES = 1024 * 1024;
// Deepest nesting of objects and arrays a request body may have.
inline constexpr int MAX_JSON_DEPTH = 64;

// How deep objects and arrays nest in JSON text, counting brackets outside strings. Answers
// early once `limit` is passed, so the count costs nothing on hostile text.
int jsonNestingDepth(std::string_view text, int limit);

// Parses a request body; throws HttpRefusal 400 with a plain-text reason when it is not JSON
// or nests deeper than MAX_JSON_DEPTH.
Json parseJsonBody(const std::string& body);

// Reads a request body as a wire record; throws HttpRefusal 400 naming what was expected.
template <typename Record>
Record readBody(const std::string& body, std::string_view expected) {
  const Json json = parseJsonBody(body);
  try {
    return json.get<Record>();
  } catch (const nlohmann::json::exception& error) {
    throw HttpRefusal(400, "The request body is not " + std::string(expected) + ": " + error.what());
  }
}

}  // namespace gloomward::server
