#include "server/http/JsonBody.h"

namespace gloomward::server {

int jsonNestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > deepest) deepest = depth;
      if (deepest > limit) return deepest;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

Json parseJsonBody(const std::string& body) {
  if (jsonNestingDepth(body, MAX_JSON_DEPTH) > MAX_JSON_DEPTH) {
    throw HttpRefusal(
        400, "The request body nests deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels of objects and arrays.");
  }
  try {
    return Json::parse(body);
  } catch (const nlohmann::json::parse_error& error) {
    throw HttpRefusal(400, std::string("The request body is not valid JSON: ") + error.what());
  }
}

}  // namespace gloomward::server
