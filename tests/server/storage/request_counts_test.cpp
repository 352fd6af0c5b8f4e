#include <gtest/gtest.h>

#include "tests/server/storage/StoreFixture.h"

namespace gloomward::server {
namespace {

constexpr int64_t SECOND = 1000;

// At most two of a key in any 10 s; times in ms of the server clock.
RequestLimit twoIn10s(const std::string& key) { return {"code", key, 2, 10 * SECOND}; }

std::optional<int64_t> waitFor(Store& store, const std::vector<RequestLimit>& limits, int64_t nowMs) {
  const auto refusal = store.countRequest(limits, nowMs);
  if (!refusal) return std::nullopt;
  return refusal->waitMs;
}

TEST_P(StoreTest, requestsLeaveTheWindowOneByOneAndKeysCountApart) {
  const auto store = database().open();
  EXPECT_FALSE(waitFor(*store, {twoIn10s("a")}, 0));
  EXPECT_FALSE(waitFor(*store, {twoIn10s("a")}, 4 * SECOND));
  EXPECT_EQ(waitFor(*store, {twoIn10s("a")}, 5 * SECOND), 5 * SECOND) << "until the first one is 10 s old";
  EXPECT_FALSE(waitFor(*store, {twoIn10s("b")}, 5 * SECOND));
  EXPECT_FALSE(waitFor(*store, {{"other", "a", 2, 10 * SECOND}}, 5 * SECOND)) << "another kind counts apart";

  EXPECT_FALSE(waitFor(*store, {twoIn10s("a")}, 10 * SECOND)) << "the first one has left";
  EXPECT_EQ(waitFor(*store, {twoIn10s("a")}, 11 * SECOND), 3 * SECOND) << "now until the second one leaves";
}

// Refused by one limit, a request is counted under none, so being refused does not prolong the wait.
TEST_P(StoreTest, aRequestOneLimitRefusesCountsUnderNone) {
  const auto store = database().open();
  const RequestLimit client{"client", "10.0.0.1", 1, 10 * SECOND};
  EXPECT_FALSE(waitFor(*store, {client, twoIn10s("a")}, 0));
  const auto refusal = store->countRequest({twoIn10s("b"), client}, SECOND);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->limit, 1u) << "the client's limit refused";
  EXPECT_FALSE(waitFor(*store, {twoIn10s("b")}, 2 * SECOND));
  EXPECT_FALSE(waitFor(*store, {twoIn10s("b")}, 3 * SECOND)) << "b was not counted when refused";
  EXPECT_EQ(waitFor(*store, {twoIn10s("b")}, 4 * SECOND), 8 * SECOND);
  EXPECT_FALSE(waitFor(*store, {client}, 10 * SECOND));
}

}  // namespace
}  // namespace gloomward::server
