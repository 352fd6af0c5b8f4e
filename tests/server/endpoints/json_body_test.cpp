/*
 * Checks that a JSON number which does not fit its field is refused with a plain text answer
 * naming that field, instead of being converted to some other value. Request bodies are built as
 * JSON with a placeholder string, which is then replaced in the dumped text by the raw number. The
 * bad numbers are tried on fields of two endpoints, and at the end the inventory must equal the
 * one read at the start.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "model/Json.h"
#include "tests/server/support/GameServerFixture.h"

namespace gloomward::test {
namespace {

// Numbers the server must refuse rather than cast, written as they go on the wire.
struct BadNumber {
  std::string text;
  std::string why;
};

// 4294967298 is 2^32 + 2, so cutting it to 32 bits leaves 2, a believable count that would go
// unnoticed.
const std::vector<BadNumber> BAD_NUMBERS = {
    {"1e400", "past what a double holds"},
    {"4294967298", "past a 32-bit field (was read as 2)"},
    {"2.9", "a fraction in a whole-number field (was read as 2)"},
    {"true", "a truth value where a number is expected (was read as 1)"},
    {"\"3\"", "a string where a number is expected"},
};

class JsonBodyTest : public GameServerFixture {
 protected:
  void SetUp() override { token_ = login(hero_); }

  // `body` with the placeholder value replaced by raw wire text.
  static std::string withValue(const Json& body, const std::string& text) {
    std::string dumped = body.dump();
    const std::string placeholder = "\"" + std::string(PLACEHOLDER) + "\"";
    dumped.replace(dumped.find(placeholder), placeholder.size(), text);
    return dumped;
  }

  // `field` is text expected in the answer: a path such as "slots[0].item.count", or part of a
  // rule's message. A failed ASSERT leaves just this helper, so the caller's loop goes on.
  void expectRefused(const std::string& path, const std::string& body, const std::string& field,
                     const std::string& why) {
    const auto result = client().post(path, body, token_);
    ASSERT_TRUE(result) << why;
    EXPECT_EQ(result->status, 400) << path << ", " << why << ": " << result->body;
    EXPECT_TRUE(result->get_header_value("Content-Type").starts_with("text/plain")) << why;
    EXPECT_NE(result->body.find(field), std::string::npos) << path << ", " << why << ": " << result->body;
  }

  static constexpr const char* PLACEHOLDER = "@value@";
  std::string token_;
};

TEST_F(JsonBodyTest, numbersThatDoNotFitTheirFieldAreRefusedNamingIt) {
  const auto held = client().get("/inventory", token_);
  ASSERT_TRUE(held);
  ASSERT_EQ(held->status, 200);
  const Json inventory = Json::parse(held->body);
  // The bodies below overwrite values in the first slot, so there has to be one.
  ASSERT_FALSE(inventory.at("slots").empty());

  struct Field {
    std::string path;
    Json body;  // with the placeholder where the number goes
    std::string name;
  };
  // Each body is the held inventory with a single value replaced, so that nothing else in it gives
  // a reason to refuse.
  Json count = inventory;
  count["slots"][0]["item"]["count"] = PLACEHOLDER;
  Json price = inventory;
  price["slots"][0]["item"]["price"] = PLACEHOLDER;
  const std::vector<Field> fields = {
      {"/inventory", count, "slots[0].item.count"},
      {"/inventory", price, "slots[0].item.price"},
      {"/chars/builds", Json{{"selected", PLACEHOLDER}, {"b1", Json::array()}}, "selected"},
  };
  for (const auto& field : fields) {
    for (const auto& number : BAD_NUMBERS) {
      expectRefused(field.path, withValue(field.body, number.text), field.name, number.text + ", " + number.why);
    }
  }
  // A count below one fits the field; the inventory's rules refuse it, naming the slot.
  expectRefused("/inventory", withValue(count, "-1"), "holds -1 pieces", "a negative count");

  const auto after = client().get("/inventory", token_);
  ASSERT_TRUE(after);
  EXPECT_EQ(Json::parse(after->body), inventory) << "nothing refused was kept";
}

}  // namespace
}  // namespace gloomward::test
