/*
 * Tests how records become JSON and come back, how list answers are unwrapped, how deep the parser
 * lets input nest, and how JsonBkp notices changes. A small Entry record serves most of the tests,
 * and the failing list cases are checked through a log sink as well as the exception.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "model/Auth.h"
#include "model/JsonRecord.h"
#include "net/JsonBkp.h"
#include "net/JsonHelper.h"
#include "net/None.h"

namespace gloomward {
namespace {

struct Entry {
  std::string id;
  // Not zero, so a test can tell a default that was kept from a number that was merely cleared.
  int32_t n = 7;
  std::vector<std::string> tags;
};
GLOOMWARD_JSON_RECORD(Entry, id, n, tags)

std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(JsonHelper, writesFieldsInDeclarationOrderAndReadsWithDefaults) {
  EXPECT_EQ(JsonHelper::ToJson(RequestAuth{"a@b.c", "pw"}), R"({"email":"a@b.c","password":"pw"})");
  EXPECT_EQ(JsonHelper::ToJson(Entry{"x", 2, {"t"}}), R"({"id":"x","n":2,"tags":["t"]})");

  // The unknown field is skipped, and the missing n and tags keep the values Entry starts with.
  const Entry read = JsonHelper::FromJson<Entry>(R"({"unknown":1,"id":"y"})");
  EXPECT_EQ(read.id, "y");
  EXPECT_EQ(read.n, 7);
  EXPECT_TRUE(read.tags.empty());
  EXPECT_EQ(JsonHelper::ToJson(None{}), "{}");
}

TEST(JsonHelper, readsAWrappedListInOrder) {
  const auto list = JsonHelper::FromJsonList<Entry>(R"({"items":[{"id":"a"},{"id":"b"}]})");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, "a");
  EXPECT_EQ(list[1].id, "b");
  EXPECT_TRUE(JsonHelper::FromJsonList<Entry>(R"({"items":[]})").empty());
}

TEST(JsonHelper, aListThatIsNotWrappedIsLoggedAndThrown) {
  std::vector<std::string> errors;
  engine::Log::setEcho(false);
  const int sink = engine::Log::addSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  // A bare array, an "items" that is no array, and text that is no JSON: each must throw and log
  // exactly one error.
  for (const char* text : {R"([{"id":"a"}])", R"({"items":{"id":"a"}})", "not json"}) {
    errors.clear();
    EXPECT_ANY_THROW(JsonHelper::FromJsonList<Entry>(text)) << text;
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_NE(errors[0].find("Cannot read a list answer"), std::string::npos) << errors[0];
  }
  engine::Log::removeSink(sink);
  engine::Log::setEcho(true);
}

TEST(JsonHelper, nestingIsCappedAtSixtyFourLevels) {
  EXPECT_NO_THROW(JsonHelper::Parse(nested(JsonHelper::MAX_DEPTH)));
  // The object counts as a level too: 1 + 63 arrays reach the limit of 64 and still parse.
  EXPECT_NO_THROW(JsonHelper::Parse(R"({"a":)" + nested(JsonHelper::MAX_DEPTH - 1) + "}"));
  // One level over the limit, and a depth that must end in the same exception and not exhaust the
  // stack.
  for (int levels : {JsonHelper::MAX_DEPTH + 1, 1'000'000}) {
    try {
      JsonHelper::Parse(nested(levels));
      ADD_FAILURE() << levels << " levels were read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("nested deeper than 64"), std::string::npos) << e.what();
    }
  }
  // Brackets inside strings are text, not nesting.
  EXPECT_NO_THROW(JsonHelper::Parse("[\"" + std::string(100, '[') + "\"]"));
}

TEST(JsonBkp, tellsWhetherARecordDiffersFromItsSnapshot) {
  Entry entry{"a", 1, {}};
  EXPECT_TRUE(JsonBkp().IsJsonChanged(entry)) << "no snapshot counts as changed";

  JsonBkp snapshot(entry);
  EXPECT_FALSE(snapshot.IsJsonChanged(entry));
  entry.n = 2;
  entry.tags.push_back("t");
  EXPECT_TRUE(snapshot.IsJsonChanged(entry));
  // The snapshot compares content, so setting the old values again counts as unchanged.
  entry.n = 1;
  entry.tags.clear();
  EXPECT_FALSE(snapshot.IsJsonChanged(entry)) << "changed and changed back";

  entry.id = "b";
  snapshot.SaveObject(entry);
  EXPECT_FALSE(snapshot.IsJsonChanged(entry));
}

}  // namespace
}  // namespace gloomward
