/*
 * Opens chests and hands out level-up rewards. Both handlers are GETs that alter the character:
 * they fill a local `reward` inside changeCurrentCharacter's transaction and send it only once
 * that call has returned, so a change that throws answers no reward.
 */
#include <charconv>

#include "model/Json.h"
#include "server/game/Rewards.h"
#include "server/http/Responses.h"
#include "server/http/Router.h"
#include "server/routes/PlayerCharacter.h"
#include "server/routes/Routes.h"

namespace gloomward::server {
namespace {

int32_t chestId(const std::string& text) {
  int32_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The whole text must be the number: "12x" stops at the x, "+5" does not parse at all, and
  // 99999999999 overflows int32_t; each is refused, as is a negative id.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || id < 0) {
    throw HttpRefusal(400, "The chest id is a whole number, not \"" + text.substr(0, 32) + "\".");
  }
  return id;
}

}  // namespace

// Each grant is one change of the character: of copies at once, those after the first find the
// price gone or the reward collected.
void addRewardRoutes(Router& router, const ServerContext& context) {
  router.add(Method::Get, Access::Player, "/reward/reward/:id", [&context](const Call& call, HttpResponse& response) {
    const int32_t id = chestId(call.params[0]);
    Reward reward;
    changeCurrentCharacter(context, call.accountId, [&](StoredCharacter& character, int64_t) {
      reward = openChest(character, id, context.catalogue);
    });
    sendJson(response, reward);
  });

  router.add(Method::Get, Access::Player, "/reward/lvup", [&context](const Call& call, HttpResponse& response) {
    Reward reward;
    changeCurrentCharacter(context, call.accountId, [&](StoredCharacter& character, int64_t) {
      reward = collectLevelUpReward(character, context.catalogue);
    });
    sendJson(response, reward);
  });
}

}  // namespace gloomward::server
