/*
 * Serves the game's catalogues as fixed JSON. At registration each list is put in the shape the
 * client gets, dumped to text once and captured by its route, so a request only sends ready text
 * and does not touch the catalogue.
 */
#include <string_view>

#include "model/Json.h"
#include "model/Wrapper.h"
#include "server/catalogue/Catalogue.h"
#include "server/http/Responses.h"
#include "server/http/Router.h"
#include "server/routes/Routes.h"

namespace gloomward::server {
namespace {

// The catalogues never change while the server runs: each answer is written once.
void addFixedAnswer(Router& router, std::string_view path, const Json& answer) {
  // The handler owns the text through its capture, so `answer` may be a temporary that is gone
  // after registration.
  router.add(Method::Get, Access::Player, path,
             [json = answer.dump()](const Call&, HttpResponse& response) { sendJsonText(response, json); });
}

// The member pointer picks what goes out: with `&MonsterKind::record` only the record of each kind
// is sent, and its other fields stay on the server.
template <typename Kind, typename Record>
Wrapper<Record> wireList(const std::vector<Kind>& kinds, Record Kind::*record) {
  Wrapper<Record> list;
  for (const auto& kind : kinds) list.items.push_back(kind.*record);
  return list;
}

template <typename Record>
Wrapper<Record> wrap(const std::vector<Record>& records) {
  return {records};
}

}  // namespace

void addCatalogueRoutes(Router& router, const ServerContext& context) {
  const Catalogue& catalogue = context.catalogue;
  addFixedAnswer(router, "/monsters", wireList(catalogue.monsters, &MonsterKind::record));
  addFixedAnswer(router, "/item", wireList(catalogue.items, &ItemKind::details));
  addFixedAnswer(router, "/skill", wrap(catalogue.skills));
  // The trees go out as they are, without the Wrapper the lists get.
  addFixedAnswer(router, "/skill/tree", catalogue.trees);
  addFixedAnswer(router, "/gem-shop", wrap(catalogue.gemShop));
  addFixedAnswer(router, "/reward/chests", wireList(catalogue.chests, &ChestKind::record));
  addFixedAnswer(router, "/npc", wrap(catalogue.npcs));
  addFixedAnswer(router, "/relic", wrap(catalogue.relics));
  addFixedAnswer(router, "/mounts", wrap(catalogue.mounts));
  addFixedAnswer(router, "/season/leagues", wrap(catalogue.leagues));
}

}  // namespace gloomward::server
