#pragma once

#include <functional>
#include <string>

#include "model/Quadrant.h"

namespace gloomward {

// The map's cells on the server.
class QuadrantRepository {
 public:
  // GET "/quadrant/" + id, with "?sec=" + timeWithoutRespaw when that is not empty. The answer
  // is read record by record: a monster or place that does not read is left out and logged,
  // so one bad record does not cost the whole quadrant; an answer that is no quadrant at all
  // fails like any unreadable answer (common handling, `success` not called).
  static void LoadQuadrant(const std::string& quadrantId, const std::string& timeWithoutRespaw,
                           std::function<void(Quadrant)> success);
  // POST "/quadrant/horn" with UseHorn; the answer has no body.
  static void UseWarHorn(const std::string& quadrantId, const std::string& lat, const std::string& lon,
                         std::function<void()> success);

  // The quadrant an answer text holds, leaving out (and logging) records that do not read;
  // throws std::invalid_argument when the text is no JSON object with a text "id".
  static Quadrant ReadQuadrant(const std::string& text);
};

}  // namespace gloomward
