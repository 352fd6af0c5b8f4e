/*
 * Serves the map one quadrant at a time and stores the monsters a blown war horn calls up. Both
 * handlers start from the character that comes with the call and refuse bad input before they ask
 * the store for anything. What a quadrant holds follows from the catalogue, its corner and the
 * server's clock; the store is then asked, with the character's id, for the `respaw` part of the
 * reply. The handlers keep a reference to `context`, so it must outlive the router.
 */
#include <charconv>
#include <limits>
#include <string>

#include "model/Json.h"
#include "rules/Levels.h"
#include "rules/Quadrants.h"
#include "server/catalogue/Catalogue.h"
#include "server/game/QuadrantContents.h"
#include "server/game/WarHorn.h"
#include "server/http/JsonBody.h"
#include "server/http/Responses.h"
#include "server/http/Router.h"
#include "server/routes/PlayerCharacter.h"
#include "server/routes/Routes.h"
#include "server/routes/RuleRefusal.h"
#include "server/util/Clock.h"

namespace gloomward::server {
namespace {

QLocation requireQuadrant(const std::string& id) {
  const auto corner = ParseQuadrantId(id);
  if (!corner) {
    // The refused id is echoed cut to 40 characters, so a huge path cannot blow up the answer.
    throw HttpRefusal(400, "\"" + id.substr(0, 40) +
                               "\" is no quadrant id: expected a corner as the client writes it, latitude \"x\" "
                               "longitude in hundredths of a degree, such as -12.34x-45.67 (latitude -90 to 90, "
                               "longitude -180 to 180).");
  }
  return *corner;
}

// "?sec=" says how long the client went without this quadrant; the server's clock decides the
// contents, so it is only checked.
void checkSecondsWithoutUpdate(const HttpRequest& request) {
  const auto values = request.queryValues("sec");
  if (values.empty()) return;
  int32_t seconds = 0;
  const std::string& text = values.front();
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // from_chars stops at the first character that is no digit, so the end must be reached too:
  // "12.5" stops at the dot and is refused. "-3" parses and fails the sign test, and a value
  // beyond int32_t sets `error`.
  if (values.size() != 1 || text.empty() || error != std::errc() || end != text.data() + text.size() || seconds < 0) {
    throw HttpRefusal(400, "?sec= is given once, as a whole number of seconds from 0 to " +
                               std::to_string(std::numeric_limits<int32_t>::max()) + ".");
  }
}

const StoredCharacter& requireCharacter(const Call& call) {
  if (!call.character) throw HttpRefusal(404, "This account has no character yet. Create one first.");
  return *call.character;
}

}  // namespace

void addQuadrantRoutes(Router& router, const ServerContext& context) {
  router.add(Method::Post, Access::PlayerWithCharacter, "/quadrant/horn",
             [&context](const Call& call, HttpResponse& response) {
               const StoredCharacter& character = requireCharacter(call);
               const auto use = readBody<UseHorn>(call.request.body, "a war horn's use (UseHorn)");
               HornPoint point;
               refuseBrokenRule([&] { point = checkHornPoint(use); });
               const int32_t level = LevelFromExp(character.record.exp, character.record.maxLevel);
               const auto monsters = warHornMonsters(context.catalogue, point, level, unixMillisNow());
               // The monsters are worked out first, but they count only if the store accepts them;
               // on false they are dropped and the request is refused.
               if (!context.store.summonWarHornMonsters(call.accountId, use.qid, monsters)) {
                 throw HttpRefusal(400, "No war horn was blown: use a war horn from the backpack first.");
               }
               response.status = 200;
             });

  router.add(Method::Get, Access::PlayerWithCharacter, "/quadrant/:id",
             [&context](const Call& call, HttpResponse& response) {
               const StoredCharacter& character = requireCharacter(call);
               const QLocation corner = requireQuadrant(call.params[0]);
               checkSecondsWithoutUpdate(call.request);
               // One reading of the clock serves both calls below, so the contents and the store's
               // answer belong to the same instant.
               const int64_t nowMs = unixMillisNow();
               QuadrantContents contents = quadrantContents(context.catalogue, corner, nowMs);
               // `contents.spawns` goes to the store and not to the client: only
               // `contents.quadrant` is sent, with `respaw` filled from the store's answer.
               contents.quadrant.respaw =
                   context.store.serveMonsters(character.record.id, contents.quadrant.id, contents.spawns, nowMs);
               sendJson(response, contents.quadrant);
             });
}

}  // namespace gloomward::server
