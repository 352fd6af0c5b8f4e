#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "model/Json.h"
#include "server/http/Responses.h"

namespace gloomward::server {

// Deepest nesting of objects and arrays a request body may have.
inline constexpr int MAX_JSON_DEPTH = 64;

// How deep objects and arrays nest in JSON text, counting brackets outside strings. Answers
// early once `limit` is passed, so the count costs nothing on hostile text.
int jsonNestingDepth(std::string_view text, int limit);

// Parses a request body; throws HttpRefusal 400 with a plain-text reason when it is not JSON
// (a number past what a double holds included) or nests deeper than MAX_JSON_DEPTH.
Json parseJsonBody(const std::string& body);

// Where in `sent` the first value stands that `reads` cannot take ("slots[3].item.count"), found
// by halving: a few reads however large the body. Empty when no single field is to blame.
std::string unreadableField(const Json& sent, const std::function<bool(const Json&)>& reads);

// `json` with every number that has a fraction or an exponent set to 0.0: safe to read as any
// record, since casting such a number into a whole-number field past its range is undefined.
Json withFractionsZeroed(const Json& json);

// `sent` made safe to read as the record whose wire form `shape` is (the record read from
// withFractionsZeroed(sent)): where the record keeps a whole number, a fraction becomes the whole
// number it equals; one that equals none within 64 bits is refused with HttpRefusal 400 naming
// the field.
Json withWholeNumbersWhereExpected(const Json& sent, const Json& shape);

// Throws HttpRefusal 400 naming the field when a number or truth value in `sent` did not come
// through reading unchanged (`read` is the record written back): too large for its field,
// a fraction in a whole-number field, or true where a number is expected.
void refuseAlteredNumbers(const Json& sent, const Json& read);

// Reads a request body as a wire record; throws HttpRefusal 400 naming what was expected and,
// where it can, the field at fault. Numbers are never cast to fit.
template <typename Record>
Record readBody(const std::string& body, std::string_view expected) {
  const Json json = parseJsonBody(body);
  const Json zeroed = withFractionsZeroed(json);
  Record record;
  try {
    record = zeroed.get<Record>();
  } catch (const nlohmann::json::exception& error) {
    const std::string field = unreadableField(zeroed, [](const Json& part) {
      try {
        part.get<Record>();
        return true;
      } catch (const nlohmann::json::exception&) {
        return false;
      }
    });
    throw HttpRefusal(400, "The request body is not " + std::string(expected) +
                               (field.empty() ? "" : " (the field \"" + field + "\")") + ": " + error.what());
  }
  if (zeroed != json) record = withWholeNumbersWhereExpected(json, Json(record)).get<Record>();
  refuseAlteredNumbers(json, Json(record));
  return record;
}

}  // namespace gloomward::server
