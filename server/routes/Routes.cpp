/*
 * Fills the router one feature at a time; handlers such as the quadrant and reward ones keep a
 * reference to `context`, so the caller must keep it alive as long as the router serves.
 */
#include "server/routes/Routes.h"

namespace gloomward::server {

void addRoutes(Router& router, const ServerContext& context) {
  addStartRoutes(router, context);
  addAuthRoutes(router, context);
  addVerificationRoutes(router, context);
  addCharacterCreationRoutes(router, context);
  addCharacterRoutes(router, context);
  addInventoryRoutes(router, context);
  addShopRoutes(router, context);
  addFriendRoutes(router, context);
  addNegotiationRoutes(router, context);
  addCatalogueRoutes(router, context);
  addQuadrantRoutes(router, context);
  addSkillRoutes(router, context);
  addBattleRoutes(router, context);
  addRewardRoutes(router, context);
}

}  // namespace gloomward::server
