#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/Json.h"
#include "model/Wrapper.h"

namespace gloomward {

// A record that travels as JSON (not text that already is JSON).
template <class T>
concept JsonRecordType = !std::convertible_to<const T&, std::string_view> && std::is_constructible_v<Json, const T&>;

// Records to and from JSON text under the wire conventions: every field in declaration order,
// absent keys keeping their defaults, unknown keys ignored, top-level lists wrapped in
// {"items": [...]}.
//
// Reading throws on text that is not JSON, on JSON nested deeper than MAX_DEPTH levels and on
// JSON that does not fit the record; it never overflows the stack.
class JsonHelper {
 public:
  static constexpr int MAX_DEPTH = 64;  // arrays and objects inside each other

  template <class T>
  using Wrapper = gloomward::Wrapper<T>;

  template <class T>
  static std::string ToJson(const T& record) {
    return Json(record).dump();
  }

  template <class T>
  static T FromJson(std::string_view text) {
    return Parse(text).template get<T>();
  }

  // The items of a Wrapper<T>; a bare array fails. A failure is logged, then thrown again.
  template <class T>
  static std::vector<T> FromJsonList(std::string_view text) {
    try {
      return FromJson<Wrapper<T>>(text).items;
    } catch (const std::exception& e) {
      LogListFailure(e);
      throw;
    }
  }

  // The text as JSON, with the depth limit.
  static Json Parse(std::string_view text);
  // Why a read failed, fit for the log: a parse error names where it stopped but not the text
  // around it, which may hold a token.
  static std::string WhyUnreadable(const std::exception& e);

 private:
  static void LogListFailure(const std::exception& e);
};

}  // namespace gloomward
