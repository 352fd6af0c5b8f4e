/*
 * Turns the text of a request body into JSON and guards its way into a record, as the template
 * readBody drives it. parseJsonBody checks the nesting on the raw text before it parses. The
 * record is first read from a copy with its fractions zeroed, and if that fails, unreadableField
 * looks for the field to blame. The record written back then serves as the shape that tells which
 * fractions must become whole numbers, and at last as what the sent numbers are compared with. Bad
 * input ends in an HttpRefusal with status 400.
 */
#include "server/http/JsonBody.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace gloomward::server {

// One pass over the characters, with no check that brackets match. Brackets inside a string do not
// count, and an escaped quote does not end the string: {"a":"[[\""} is 1 deep.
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
      // Stops at the first bracket past the limit, so the answer is then limit + 1 and not the
      // true depth.
      if (deepest > limit) return deepest;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

namespace {

// `index` matters only for an array and `key` only for an object: "slots" with index 3 gives
// "slots[3]".
std::string childName(const std::string& path, const Json& node, size_t index, const std::string& key) {
  if (node.is_array()) return path + "[" + std::to_string(index) + "]";
  return path.empty() ? key : path + "." + key;
}

// `node` with only its children from `first` up to `last` (objects in their key order).
Json keepChildren(const Json& node, size_t first, size_t last) {
  Json kept = node.is_array() ? Json::array() : Json::object();
  size_t index = 0;
  for (auto child = node.begin(); child != node.end(); ++child, ++index) {
    if (index < first || index >= last) continue;
    if (node.is_array()) {
      kept.push_back(*child);
    } else {
      kept[child.key()] = *child;
    }
  }
  return kept;
}

// Whole numbers must match exactly, though 3.0 equals 3. A field read as a float may differ by a
// millionth of the value, or by 0.000001 for values below 1: 16777217 read as 16777216 passes,
// since the difference of 1 is under 16.8.
bool sameNumber(const Json& sent, const Json& read) {
  if (sent.is_boolean() != read.is_boolean()) return false;
  // A float field keeps fewer digits than the text had; that is rounding, not a cast.
  if (read.is_number_float() && sent.is_number()) {
    const double a = sent.get<double>();
    const double b = read.get<double>();
    return std::fabs(a - b) <= 1e-6 * std::fmax(1.0, std::fabs(a));
  }
  return sent == read;
}

HttpRefusal cannotHold(const std::string& path, const Json& sent, const std::string& wanted) {
  return HttpRefusal(400, "The field \"" + path + "\" cannot hold " + sent.dump() + ": it expects " + wanted + ".");
}

std::string memberPath(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}

std::string elementPath(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

// Changes `json` in place. The zero stays a float, so a field's type check sees the same kind of
// number. An integer too long for 64 bits is parsed as a float too and is zeroed with the rest.
void zeroFractions(Json& json) {
  if (json.is_number_float()) {
    json = 0.0;
  } else if (json.is_structured()) {
    for (auto& child : json) zeroFractions(child);
  }
}

// A fraction where the record keeps a whole number, as the whole number it equals.
int64_t wholeNumber(const Json& sent, const std::string& path) {
  const double value = sent.get<double>();
  // 2^63: the first double past the widest whole-number field.
  constexpr double WHOLE_LIMIT = 9223372036854775808.0;
  // The range must be checked before the cast, which is undefined for a value that does not fit.
  // 3.0 passes and 2.5 is refused; -2^63 itself still fits, 2^63 does not.
  if (std::trunc(value) != value || value >= WHOLE_LIMIT || value < -WHOLE_LIMIT) {
    throw cannotHold(path, sent, "a whole number in the field's range");
  }
  return static_cast<int64_t>(value);
}

// Walks both trees side by side and changes `sent` in place. Only a float standing where `shape`
// has an integer is touched; keys that `shape` lacks and elements past its end stay as sent.
// Whether the result fits a narrower field is left to compareNumbers.
void makeWholeNumbersWhereExpected(Json& sent, const Json& shape, const std::string& path) {
  if (sent.is_number_float() && shape.is_number_integer()) {
    sent = wholeNumber(sent, path);
  } else if (sent.is_object() && shape.is_object()) {
    for (auto& [key, value] : sent.items()) {
      if (shape.contains(key)) makeWholeNumbersWhereExpected(value, shape.at(key), memberPath(path, key));
    }
  } else if (sent.is_array() && shape.is_array()) {
    for (size_t i = 0; i < sent.size() && i < shape.size(); ++i) {
      makeWholeNumbersWhereExpected(sent[i], shape[i], elementPath(path, i));
    }
  }
}

// Compares only what stands in both trees, so a field the record does not know is passed over, as
// are strings and nulls. A 300 that came back as 44 from an 8-bit field is refused here.
void compareNumbers(const Json& sent, const Json& read, const std::string& path) {
  if (sent.is_object() && read.is_object()) {
    for (const auto& [key, value] : sent.items()) {
      if (read.contains(key)) compareNumbers(value, read.at(key), memberPath(path, key));
    }
  } else if (sent.is_array() && read.is_array()) {
    for (size_t i = 0; i < sent.size() && i < read.size(); ++i) compareNumbers(sent[i], read[i], elementPath(path, i));
  } else if ((sent.is_number() || sent.is_boolean()) && (read.is_number() || read.is_boolean()) &&
             !sameNumber(sent, read)) {
    const std::string wanted = read.is_boolean()        ? "true or false"
                               : read.is_number_float() ? "a number"
                                                        : "a whole number in the field's range";
    throw cannotHold(path, sent, wanted);
  }
}

// One object or array still open during the parse: `key` is the last key met in an object, `index`
// the number of elements already finished in an array.
struct Level {
  bool array = false;
  std::string key;
  size_t index = 0;
};

// The field a parse stopped in, by parsing again while following the keys and array places.
std::string fieldWhereParsingStops(const std::string& body) {
  std::vector<Level> levels;
  const Json::parser_callback_t follow = [&levels](int, Json::parse_event_t event, Json& parsed) {
    using Event = Json::parse_event_t;
    if (event == Event::object_start || event == Event::array_start) {
      levels.push_back({event == Event::array_start, "", 0});
    } else if (event == Event::key) {
      levels.back().key = parsed.get<std::string>();
    } else {
      if (event == Event::object_end || event == Event::array_end) levels.pop_back();
      // A closed object or array is itself an element of its parent, so its own level must be
      // popped before the parent counts. For {"slots":[1,2,x]} two values are counted before the
      // parse stops, which gives "slots[2]".
      if (!levels.empty() && levels.back().array) ++levels.back().index;
    }
    return true;
  };
  try {
    [[maybe_unused]] const Json walked = Json::parse(body, follow);
  } catch (const nlohmann::json::exception&) {
    std::string path;
    for (const auto& level : levels) {
      path = level.array ? path + "[" + std::to_string(level.index) + "]"
                         : (path.empty() ? level.key : path + "." + level.key);
    }
    return path;
  }
  return {};
}

}  // namespace

// Goes down one level per round. `document` always fails to read at the top of a round, and `at`
// points to the node under suspicion, whose ancestors have been cut down to the one child that
// leads to it.
std::string unreadableField(const Json& sent, const std::function<bool(const Json&)>& reads) {
  Json document = sent;
  Json::json_pointer at;
  std::string path;
  while (true) {
    Json& place = document[at];
    // Nothing left to split: the value itself is at fault.
    if (!place.is_structured() || place.empty()) return path;
    // Each trial fills the node's place in the one document: copying the whole document per
    // trial made a large body cost a second to refuse.
    const Json node = std::move(place);
    const auto readsKeeping = [&](size_t from, size_t to) {
      place = keepChildren(node, from, to);
      return reads(document);
    };
    // Invariant: the children from `first` up to `last`, kept alone, cannot be read.
    size_t first = 0;
    size_t last = node.size();
    while (last - first > 1) {
      const size_t middle = first + (last - first) / 2;
      // When both halves fail, the first is taken, so the earliest bad child is found. With four
      // children and the last one bad, 0-2 reads, 2-3 reads, and child 3 is left.
      if (!readsKeeping(first, middle)) {
        last = middle;
      } else {
        first = middle;
      }
    }
    // If the child alone can be read, the fault lies in no single child and the parent is named.
    // The call is also needed for its effect: the last trial may have left other children in
    // `place`, and the next round expects just this one.
    if (readsKeeping(first, first + 1)) return path;
    auto child = node.begin();
    std::advance(child, static_cast<std::ptrdiff_t>(first));
    const bool inArray = node.is_array();
    // key() throws on an array's iterator, so it is asked only of an object.
    const std::string key = inArray ? std::string() : child.key();
    // The path takes the index in the body as sent, while the pointer below follows the cut-down
    // document.
    path = childName(path, node, first, key);
    // The one child kept stands first in an array, under its key in an object.
    at /= inArray ? std::string("0") : key;
  }
}

Json withFractionsZeroed(const Json& json) {
  Json zeroed = json;
  zeroFractions(zeroed);
  return zeroed;
}

Json withWholeNumbersWhereExpected(const Json& sent, const Json& shape) {
  Json readable = sent;
  makeWholeNumbersWhereExpected(readable, shape, "");
  return readable;
}

void refuseAlteredNumbers(const Json& sent, const Json& read) { compareNumbers(sent, read, ""); }

Json parseJsonBody(const std::string& body) {
  // The limit also bounds the recursion of the walks above, which go one call deeper per level.
  if (jsonNestingDepth(body, MAX_JSON_DEPTH) > MAX_JSON_DEPTH) {
    throw HttpRefusal(
        400, "The request body nests deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels of objects and arrays.");
  }
  try {
    return Json::parse(body);
  } catch (const nlohmann::json::exception& error) {
    // The body is parsed a second time only once it has failed, so a valid one does not pay for
    // the tracking.
    const std::string field = fieldWhereParsingStops(body);
    throw HttpRefusal(400, std::string("The request body is not valid JSON") +
                               (field.empty() ? "" : " (in the field \"" + field + "\")") + ": " + error.what());
  }
}

}  // namespace gloomward::server
