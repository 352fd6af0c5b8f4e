#pragma once

#include <string>

namespace gloomward::server {

class CodeRequestLimits;
class DevicePasswords;
class Mailer;
class Router;
class Store;
class TokenService;
struct Catalogue;
struct ServerSettings;

// What the endpoints work with.
struct ServerContext {
  const Catalogue& catalogue;
  Store& store;
  const TokenService& tokens;
  const DevicePasswords& devicePasswords;
  std::string appVersion;  // the version "/params" names
  const ServerSettings& settings;
  const Mailer& mailer;
  CodeRequestLimits& codeLimits;
};

// Every endpoint of the server, by feature.
void addRoutes(Router& router, const ServerContext& context);

void addStartRoutes(Router& router, const ServerContext& context);              // "/params", "/time"
void addAuthRoutes(Router& router, const ServerContext& context);               // "/auth"
void addVerificationRoutes(Router& router, const ServerContext& context);       // "/auth/..._verification_code"
void addCharacterRoutes(Router& router, const ServerContext& context);          // "/chars", "/chars/..."
void addCharacterCreationRoutes(Router& router, const ServerContext& context);  // "/chars/create/...", race change
void addInventoryRoutes(Router& router, const ServerContext& context);          // "/inventory", "/item/consume/..."
void addShopRoutes(Router& router, const ServerContext& context);               // "/shop/buy/...", "/shop/sell/..."
void addFriendRoutes(Router& router, const ServerContext& context);             // "/friends-list"
void addNegotiationRoutes(Router& router, const ServerContext& context);        // "/negotiation/..."
void addCatalogueRoutes(Router& router, const ServerContext& context);          // the game's catalogues
void addQuadrantRoutes(Router& router, const ServerContext& context);           // "/quadrant/...": the map
void addSkillRoutes(Router& router, const ServerContext& context);              // "/skill/unlock/..."
void addBattleRoutes(Router& router, const ServerContext& context);             // "/battle/win/..."
void addRewardRoutes(Router& router, const ServerContext& context);             // "/reward/reward/...", "/reward/lvup"

}  // namespace gloomward::server
