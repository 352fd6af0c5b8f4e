#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "model/JsonRecord.h"
#include "server/http/JsonBody.h"

// Built with the sanitizer of float casts (see CMakeLists.txt): casting a fraction into a
// whole-number field past its range is undefined behaviour that otherwise passes unseen.
namespace gloomward::server {
namespace {

struct Tally {
  int32_t count = 0;
  int64_t total = 0;
  double weight = 0;
  std::vector<int32_t> marks;
};

GLOOMWARD_JSON_RECORD(Tally, count, total, weight, marks)

struct Case {
  std::string body;
  std::optional<Tally> read;  // nothing when refused
  std::string field;          // named by the refusal
};

TEST(RequestBodyNumbers, fractionsAreReadOnlyWhereTheyFit) {
  const std::vector<Case> cases = {
      {R"({"count":3e102})", std::nullopt, "\"count\""},
      {R"({"count":-3e9})", std::nullopt, "\"count\""},
      {R"({"count":2.5})", std::nullopt, "\"count\""},
      {R"({"total":1e19})", std::nullopt, "\"total\""},
      {R"({"marks":[1,5e20]})", std::nullopt, "\"marks[1]\""},
      {R"({"count":2.0,"total":-4e18,"marks":[7e0]})", Tally{2, -4'000'000'000'000'000'000, 0, {7}}, ""},
      {R"({"weight":1e300})", Tally{0, 0, 1e300, {}}, ""},
  };
  for (const auto& c : cases) {
    try {
      const auto tally = readBody<Tally>(c.body, "a tally");
      ASSERT_TRUE(c.read) << c.body << " was read";
      EXPECT_EQ(tally.count, c.read->count) << c.body;
      EXPECT_EQ(tally.total, c.read->total) << c.body;
      EXPECT_EQ(tally.weight, c.read->weight) << c.body;
      EXPECT_EQ(tally.marks, c.read->marks) << c.body;
    } catch (const HttpRefusal& refusal) {
      EXPECT_FALSE(c.read) << c.body << ": " << refusal.what();
      EXPECT_EQ(refusal.status(), 400) << c.body;
      EXPECT_NE(std::string(refusal.what()).find(c.field), std::string::npos) << c.body << ": " << refusal.what();
    }
  }
}

}  // namespace
}  // namespace gloomward::server
