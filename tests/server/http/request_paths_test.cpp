/*
 * Checks what is done to untrusted request text before it is used: decodePathSegments splits and
 * decodes the target, parseJsonBody bounds the nesting of a body, and requestLogLine escapes a
 * path for the log.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "server/http/JsonBody.h"
#include "server/http/RequestLog.h"
#include "server/http/Router.h"

namespace gloomward::server {
namespace {

using Segments = std::optional<std::vector<std::string>>;

TEST(RequestPaths, eachSegmentIsDecodedOnItsOwn) {
  // Splitting comes before decoding, so "%2F" yields a slash inside a segment and never a new one.
  // The length of 8 keeps the raw NUL in the string, which a plain literal would end at.
  const std::vector<std::pair<std::string, Segments>> cases = {
      {"/chars", Segments{{"chars"}}},
      {"/chars/%2E%2E%2Fitem", Segments{{"chars", "../item"}}},
      {"/chars/a%3Fb?sec=5", Segments{{"chars", "a?b"}}},
      {"/quadrant/-12.34x-45.67?sec=30", Segments{{"quadrant", "-12.34x-45.67"}}},
      {"/a//b", Segments{{"a", "", "b"}}},
      {"/a+b%20c", Segments{{"a+b c"}}},
      {"/bad%zz", std::nullopt},
      {"/cut%4", std::nullopt},
      {"/nul%00byte", std::nullopt},
      {std::string("/raw\0nul", 8), std::nullopt},
      {"no-slash", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [target, expected] : cases) EXPECT_EQ(decodePathSegments(target), expected) << target;
}

TEST(RequestBodies, nestingIsCountedOutsideStringsOnly) {
  EXPECT_EQ(jsonNestingDepth(R"({"a":[1,{"b":[]}]})", 64), 4);
  EXPECT_EQ(jsonNestingDepth(R"({"text":"[[[[{{{{\"]]]"})", 64), 1);
  EXPECT_EQ(jsonNestingDepth("", 64), 0);
  // Exactly MAX_JSON_DEPTH levels pass, and one more bracket pair is refused.
  const std::string deepest = std::string(MAX_JSON_DEPTH, '[') + std::string(MAX_JSON_DEPTH, ']');
  EXPECT_NO_THROW(parseJsonBody(deepest));
  EXPECT_THROW(parseJsonBody("[" + deepest + "]"), HttpRefusal);
  EXPECT_THROW(parseJsonBody("{\"a\":"), HttpRefusal);
}

TEST(RequestLog, pathsCannotForgeLogLines) {
  EXPECT_EQ(requestLogLine("GET", "/chars", 200, 3), "GET /chars 200 3ms");
  EXPECT_EQ(requestLogLine("GET", "/x\nPOST /auth 200", 404, 0), "GET /x\\x0aPOST /auth 200 404 0ms");
  EXPECT_EQ(requestLogLine("POST", "/a", 413, -1), "POST /a 413 -");
  // The backslash is escaped too, so a path cannot spell out an escape that was never made. In the
  // case above, -1 as duration prints as "-".
  EXPECT_EQ(requestLogLine("GET", "/\xc3\xa9\x7f\\", 404, 0), "GET /\\xc3\\xa9\\x7f\\x5c 404 0ms");
}

}  // namespace
}  // namespace gloomward::server
