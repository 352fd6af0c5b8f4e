/*
 * Registers the routes that read and change characters: the player's own record, builds, energy
 * and stash, the trophies, and the public view of a character by id. Handlers that write go
 * through changeCurrentCharacter() or its fight-opening twin, which hand their callback a
 * character whose counters are caught up already. Reads of the own record share one cache of JSON
 * texts.
 */
#include "model/CharProgress.h"
#include "rules/Builds.h"
#include "rules/Regeneration.h"
#include "server/catalogue/Catalogue.h"
#include "server/game/FightOpenings.h"
#include "server/game/PublicViews.h"
#include "server/game/StashDelivery.h"
#include "server/http/JsonBody.h"
#include "server/http/Responses.h"
#include "server/http/Router.h"
#include "server/routes/OwnCharacterTexts.h"
#include "server/routes/PlayerCharacter.h"
#include "server/routes/Routes.h"
#include "server/routes/RuleRefusal.h"
#include "server/storage/Store.h"
#include "server/util/Clock.h"
#include "server/util/RandomId.h"

namespace gloomward::server {
namespace {

void addOwnCharacterRoute(Router& router, const ServerContext& context) {
  // An account without a character gets the empty object {}: it reads as a record with no id,
  // which the client takes for "no character" and sends the player to character creation.
  // The counters are brought up to now without a write: the same stamps give the same result
  // at the next read.
  auto texts = std::make_shared<OwnCharacterTexts>();
  // The cache holds a mutex and so cannot be copied into the handler; the shared pointer keeps one
  // cache alive after this function returns and common to all copies of the handler.
  router.add(Method::Get, Access::PlayerWithCharacter, "/chars",
             [&context, texts](const Call& call, HttpResponse& response) {
               if (!call.character) {
                 sendJson(response, Json::object());
                 return;
               }
               // Catching up works on a copy and must come before textOf(): the cache tells texts
               // apart by the row's version and by the counters as they stand after this step.
               PlayerChar record = call.character->record;
               CatchUpCounters(record, context.catalogue.params, unixMillisNow());
               sendJsonText(response, *texts->textOf(record, call.characterVersion));
             });
}

void addCharacterActionRoutes(Router& router, const ServerContext& context) {
  router.add(Method::Post, Access::Player, "/chars/builds", [&context](const Call& call, HttpResponse& response) {
    const auto builds = readBody<Builds>(call.request.body, "the five builds (Builds)");
    changeCurrentCharacter(context, call.accountId, [&](StoredCharacter& character, int64_t) {
      // The check sits inside the change because it needs the skills the character has at that
      // moment. A broken rule throws before the builds are assigned.
      refuseBrokenRule([&] { CheckBuilds(builds, character.record.skills, context.catalogue.skills); });
      character.record.builds = builds;
    });
    response.status = 200;
  });

  router.add(
      Method::Post, Access::Player, "/chars/consumeEnergy", [&context](const Call& call, HttpResponse& response) {
        const auto fight = readBody<FightOpening>(call.request.body, "the fight the energy opens (FightOpening)");
        // This check needs the catalogue alone, so a fight that fails it is refused before any
        // change of the character begins.
        refuseBrokenRule([&] { checkFightOpening(fight, context.catalogue); });
        // The point and the fight it opens are kept in one step: neither without the other.
        const FightSeed answer{randomSeed()};
        // The seed is drawn before the change because it goes two ways: into the store with the
        // opened fight, and to the client in the answer.
        changeCurrentCharacterOpeningFight(
            context, call.accountId, fight, answer.seed, [&](StoredCharacter& character, int64_t nowMs) {
              // The counters are caught up by now, so a point that came back since the last write
              // counts, and only a character still without energy is refused.
              if (character.record.ene <= 0) {
                throw HttpRefusal(400, "Not enough energy: the character has none left. One point comes back every " +
                                           std::to_string(context.catalogue.params.timePerEnergyMinutes) + " minutes.");
              }
              TakeFromCount(EnergyOf(character.record, context.catalogue.params), 1, nowMs);
            });
        sendJson(response, answer);
      });

  // Although a GET, this route goes through a change of the stored character. recoverStash() works
  // inside the callback, and its result is carried out by reference, to be sent once the change is
  // done.
  router.add(Method::Get, Access::Player, "/chars/stash/recover/:id",
             [&context](const Call& call, HttpResponse& response) {
               Stash delivery;
               changeCurrentCharacter(context, call.accountId, [&](StoredCharacter& character, int64_t) {
                 delivery = recoverStash(character, call.params[0]);
               });
               sendJson(response, delivery);
             });
}

void addTrophyRoutes(Router& router, const ServerContext& context) {
  // Reads the stored record without catching up its counters, as the answer holds nothing but the
  // trophies.
  router.add(
      Method::Get, Access::Player, "/chars/trophies/updated", [&context](const Call& call, HttpResponse& response) {
        sendJson(response, TrophiesUpdated{requirePlayerCharacter(context.store, call.accountId).record.trophies});
      });

  router.add(Method::Get, Access::Player, "/chars/trophiesLastSeason/updated",
             [&context](const Call& call, HttpResponse& response) {
               sendJson(response, TrophiesUpdated{requireLastSeasonTrophies(context.store, call.accountId)});
             });
}

}  // namespace

void addCharacterRoutes(Router& router, const ServerContext& context) {
  addOwnCharacterRoute(router, context);
  addCharacterActionRoutes(router, context);
  addTrophyRoutes(router, context);

  // A player can ask for any character's id, not just their own, so the answer goes through
  // publicValues() and the stored record is not sent whole.
  router.add(Method::Get, Access::Player, "/chars/:id", [&context](const Call& call, HttpResponse& response) {
    const std::string& id = call.params[0];
    const auto character = context.store.findCharacter(id);
    if (!character) throw HttpRefusal(404, "Character not found. id=" + id);
    sendJson(response, publicValues(*character));
  });
}

}  // namespace gloomward::server
