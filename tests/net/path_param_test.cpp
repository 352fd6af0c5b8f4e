/*
 * Checks that a value put into a request path stays one segment, whatever characters it holds, and
 * that numbered placeholders are filled with values encoded the same way.
 */
#include <gtest/gtest.h>
#include <stdexcept>

#include "net/PathParam.h"

namespace gloomward {
namespace {

struct Encoding {
  const char* value;
  const char* encoded;
};

void PrintTo(const Encoding& encoding, std::ostream* out) { *out << '"' << encoding.value << '"'; }

class PathParamEncoding : public ::testing::TestWithParam<Encoding> {};

TEST_P(PathParamEncoding, keepsTheValueOneSegment) { EXPECT_EQ(pathParam(GetParam().value), GetParam().encoded); }

// A lone "." or ".." is encoded whole because URL handling resolves such segments away. In
// "../params" encoding the slash is enough, and "..." has no special meaning.
INSTANTIATE_TEST_SUITE_P(Values, PathParamEncoding,
                         ::testing::Values(Encoding{"AZaz09-._~", "AZaz09-._~"}, Encoding{"../params", "..%2Fparams"},
                                           Encoding{"a?b=1&c", "a%3Fb%3D1%26c"}, Encoding{"a b#c", "a%20b%23c"},
                                           Encoding{"100%", "100%25"}, Encoding{"é", "%C3%A9"},
                                           Encoding{"..", "%2E%2E"}, Encoding{".", "%2E"}, Encoding{"...", "..."},
                                           Encoding{"a\r\nb", "a%0D%0Ab"}, Encoding{"", ""}));

TEST(FormatPath, fillsThePatternWithEncodedParameters) {
  EXPECT_EQ(formatPath("/battle/win/{0}/{1}/{2}", "h/1", std::string("m?2"), 5), "/battle/win/h%2F1/m%3F2/5");
  // The number picks the argument, not the position: {1} comes first and takes "x".
  EXPECT_EQ(formatPath("/dungeon/kill/{1}/{0}", -3, "x"), "/dungeon/kill/x/-3");
  EXPECT_EQ(formatPath("/plain"), "/plain");
  EXPECT_THROW(formatPath("/a/{0}/{1}", "only one"), std::invalid_argument);
}

}  // namespace
}  // namespace gloomward
