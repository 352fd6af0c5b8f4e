/*
 * Reads map quadrants from the server and posts the war horn. LoadQuadrant asks for plain text
 * instead of a typed record, so that ReadQuadrant can take the JSON apart: the id must be there,
 * while the lists go through readEach, which drops single bad entries.
 */
#include "repository/QuadrantRepository.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "model/Json.h"
#include "net/HttpErrorHandler.h"
#include "net/None.h"
#include "net/PathParam.h"
#include "net/Repository.h"

namespace gloomward {
namespace {

// The entries of `key` that read as Record; the others are logged and left out.
template <class Record>
std::vector<Record> readEach(const Json& quadrant, const char* key, const std::string& id) {
  std::vector<Record> records;
  const auto list = quadrant.find(key);
  // A missing or null list counts as empty and is not logged; a value of another type is.
  if (list == quadrant.end() || list->is_null()) return records;
  if (!list->is_array()) {
    engine::Log::warning(std::string("Quadrant ") + id + ": \"" + key + "\" is not a list; left out.");
    return records;
  }
  for (const Json& entry : *list) {
    // The try sits inside the loop so that a failing entry costs only itself: if the second of
    // three does not read, the first and third are returned, in order.
    try {
      records.push_back(entry.get<Record>());
    } catch (const std::exception& e) {
      engine::Log::warning(std::string("Quadrant ") + id + ": a record of \"" + key +
                           "\" does not read and is left out: " + e.what());
    }
  }
  return records;
}

}  // namespace

Quadrant QuadrantRepository::ReadQuadrant(const std::string& text) {
  // With exceptions switched off, broken text gives a discarded value; that is no object, so it
  // meets the same throw as a wrong shape.
  const Json json = Json::parse(text, nullptr, false);
  if (!json.is_object() || !json.contains("id") || !json.at("id").is_string())
    throw std::invalid_argument("a quadrant answer is a JSON object with a text \"id\"");
  Quadrant quadrant;
  // Set before the lists, because the warnings of readEach name the quadrant by it.
  quadrant.id = json.at("id").get<std::string>();
  quadrant.respaw = readEach<Monster>(json, "respaw", quadrant.id);
  quadrant.merchants = readEach<NPC>(json, "merchants", quadrant.id);
  quadrant.blacksmiths = readEach<NPC>(json, "blacksmiths", quadrant.id);
  quadrant.dungeons = readEach<NPC>(json, "dungeons", quadrant.id);
  quadrant.jewelers = readEach<NPC>(json, "jewelers", quadrant.id);
  return quadrant;
}

void QuadrantRepository::LoadQuadrant(const std::string& quadrantId, const std::string& timeWithoutRespaw,
                                      std::function<void(Quadrant)> success) {
  std::string path = "/quadrant/" + pathParam(quadrantId);
  if (!timeWithoutRespaw.empty()) path += "?sec=" + pathParam(timeWithoutRespaw);
  Repository<Quadrant>().GetPlainText(path, [success = std::move(success)](const std::string& text) {
    Quadrant quadrant;
    // Covers the reading only, so an exception thrown by `success` is not mistaken for an
    // unreadable answer.
    try {
      quadrant = ReadQuadrant(text);
    } catch (const std::exception& e) {
      HttpErrorHandler::HandleUnreadableAnswer(std::string("the answer is not the record asked for: ") + e.what());
      return;
    }
    if (success) success(std::move(quadrant));
  });
}

void QuadrantRepository::UseWarHorn(const std::string& quadrantId, const std::string& lat, const std::string& lon,
                                    std::function<void()> success) {
  Repository<None>().Post("/quadrant/horn", UseHorn{quadrantId, lat, lon}, std::move(success));
}

}  // namespace gloomward
