/*
 * Parses JSON text under a nesting limit and words read failures for the log.
 */
#include "net/JsonHelper.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace gloomward {

Json JsonHelper::Parse(std::string_view text) {
  // The depth given is that of the value being opened (0 for the outermost one).
  const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t event, Json&) {
    // Depth counts from 0, so with a limit of 64 the levels at depths 0 to 63 pass and the 65th,
    // opening at depth 64, throws.
    const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= MAX_DEPTH)
      throw std::runtime_error("JSON nested deeper than " + std::to_string(MAX_DEPTH) +
                               " levels; an answer may hold at most that many arrays and objects inside each other");
    // Returning false would make the parser silently drop the value instead of failing.
    return true;
  };
  return Json::parse(text.begin(), text.end(), limitDepth);
}

std::string JsonHelper::WhyUnreadable(const std::exception& e) {
  if (const auto* parse = dynamic_cast<const Json::parse_error*>(&e))
    return "not JSON: it breaks off or goes wrong at byte " + std::to_string(parse->byte);
  return e.what();
}

void JsonHelper::LogListFailure(const std::exception& e) {
  engine::Log::error("Cannot read a list answer; expected {\"items\": [...]}: " + WhyUnreadable(e));
}

}  // namespace gloomward
