/*
 * Checks the text form of a GameResponse and its IsError verdict for a success, an HTTP error and
 * a network error.
 */
#include <gtest/gtest.h>

#include "net/GameResponse.h"

namespace gloomward {
namespace {

TEST(GameResponse, textFormListsTheFivePropertiesInOrder) {
  struct Case {
    GameResponse response;
    const char* text;
    bool isError;
  };
  // A missing error prints as nothing after "error:", and the flags print as True and False.
  // Either flag alone makes IsError true.
  const Case cases[] = {
      {{"ok", std::nullopt, 200, false, false},
       "[text:ok, error:, responseCode:200, isHttpError:False, isNetworkError:False]",
       false},
      {{"Not allowed", std::nullopt, 401, true, false},
       "[text:Not allowed, error:, responseCode:401, isHttpError:True, isNetworkError:False]",
       true},
      {{"", "Connection refused", 0, false, true},
       "[text:, error:Connection refused, responseCode:0, isHttpError:False, isNetworkError:True]",
       true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.response.ToString(), c.text);
    EXPECT_EQ(c.response.IsError(), c.isError) << c.text;
  }
}

}  // namespace
}  // namespace gloomward
