/*
 * Registers two routes: one creates an account's character, the other changes its race. Both run
 * the game's rules inside refuseBrokenRule() and answer success with a bare status 200. Creation
 * builds the whole character first and lets the store decide whether it can be kept, while a race
 * change edits the stored character within changeCurrentCharacter().
 */
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "model/CreateChar.h"
#include "rules/CharacterNames.h"
#include "server/catalogue/Catalogue.h"
#include "server/game/NewCharacter.h"
#include "server/game/RaceChoice.h"
#include "server/http/JsonBody.h"
#include "server/http/Responses.h"
#include "server/http/Router.h"
#include "server/routes/PlayerCharacter.h"
#include "server/routes/Routes.h"
#include "server/routes/RuleRefusal.h"
#include "server/storage/Store.h"
#include "server/util/RandomId.h"

namespace gloomward::server {
namespace {

// The platform names the game reports.
constexpr std::array<std::string_view, 7> PLATFORMS{"LinuxPlayer",  "WindowsPlayer", "OSXPlayer", "Android",
                                                    "IPhonePlayer", "WindowsEditor", "OSXEditor"};
constexpr const char* RACE_CHANGE_SKU = "race-change";

void checkPlatform(const std::string& platform) {
  if (std::ranges::find(PLATFORMS, platform) != PLATFORMS.end()) return;
  throw HttpRefusal(400, "Unknown platform \"" + platform +
                             "\"; expected LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, "
                             "WindowsEditor or OSXEditor.");
}

// What the gem shop asks for a race change; nothing when it does not sell one.
std::optional<Price> raceChangePrice(const Catalogue& catalogue) {
  // The first product with the SKU sets the price; later ones are not looked at.
  for (const ProductGemShop& product : catalogue.gemShop)
    if (product.sku == RACE_CHANGE_SKU) return Price{product.price.price, product.price.currency};
  return std::nullopt;
}

// The character is made with the trimmed name, not with the text the client sent. Its sex is not
// read from the request either: it follows from the race and the chosen image together.
StoredCharacter newCharacterFrom(const Catalogue& catalogue, const CreateCharVO& vo) {
  const std::string name = TrimName(vo.name);
  StoredCharacter character;
  refuseBrokenRule([&] {
    checkRaceOpen(vo.race, {});
    const std::string sex = sexOfCreationImage(vo.race, vo.img);
    character = makeNewCharacter(catalogue, {name, vo.race, sex}, randomHexId());
  });
  return character;
}

void addCreateRoute(Router& router, const ServerContext& context) {
  router.add(Method::Post, Access::Player, "/chars/create/:platform",
             [&context](const Call& call, HttpResponse& response) {
               // The platform is checked before the body is read and used for nothing else: it
               // does not reach the new character.
               checkPlatform(call.params[0]);
               const auto vo = readBody<CreateCharVO>(call.request.body, "the new character (CreateCharVO)");
               const StoredCharacter character = newCharacterFrom(context.catalogue, vo);
               // Whether the account is free and the name unused is learnt from the write itself.
               // A query before it could be out of date by the time of the write.
               switch (context.store.createCharacter(call.accountId, character)) {
                 case CharacterCreation::Created:
                   break;
                 case CharacterCreation::AccountHasOne:
                   throw HttpRefusal(409, "This account has a character already: an account has one character.");
                 case CharacterCreation::NameTaken:
                   throw HttpRefusal(409, "The name \"" + character.record.nm + "\" is taken. Choose another name.");
               }
               response.status = 200;
             });
}

void addRaceChangeRoute(Router& router, const ServerContext& context) {
  router.add(Method::Post, Access::Player, "/chars/race/update/:race/:sex",
             [&context](const Call& call, HttpResponse& response) {
               // An empty price is handed on as it is, so changeRace() decides what happens when
               // the shop sells no race change.
               const std::optional<Price> price = raceChangePrice(context.catalogue);
               // The callback has no use for the time, but going this way still brings the
               // character's counters up to now before the race changes.
               changeCurrentCharacter(context, call.accountId, [&](StoredCharacter& character, int64_t) {
                 refuseBrokenRule([&] { changeRace(character.record, call.params[0], call.params[1], price); });
               });
               response.status = 200;
             });
}

}  // namespace

void addCharacterCreationRoutes(Router& router, const ServerContext& context) {
  addCreateRoute(router, context);
  addRaceChangeRoute(router, context);
}

}  // namespace gloomward::server
