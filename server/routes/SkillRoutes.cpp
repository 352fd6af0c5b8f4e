#include "rules/Levels.h"
#include "rules/Skills.h"
#include "server/catalogue/Catalogue.h"
#include "server/http/Responses.h"
#include "server/http/Router.h"
#include "server/routes/PlayerCharacter.h"
#include "server/routes/Routes.h"
#include "server/routes/RuleRefusal.h"

namespace gloomward::server {

void addSkillRoutes(Router& router, const ServerContext& context) {
  // The check runs inside the character's transaction, so of two unlocks at once the second
  // sees the first one's skill and points.
  router.add(Method::Post, Access::Player, "/skill/unlock/:id", [&context](const Call& call, HttpResponse& response) {
    const std::string& id = call.params[0];
    const Skill* skill = CatalogueSkill(context.catalogue.skills, id);
    if (!skill) throw HttpRefusal(404, "Skill not found. id=" + id);
    changeCurrentCharacter(context, call.accountId, [&](StoredCharacter& character, int64_t) {
      PlayerChar& record = character.record;
      const int32_t level = LevelFromExp(record.exp, context.catalogue.params.maxLevel);
      refuseBrokenRule(
          [&] { CheckUnlock(*skill, level, record.skills, context.catalogue.skills, context.catalogue.trees); });
      record.skills.push_back({skill->id, 1});
    });
    response.status = 200;
  });
}

}  // namespace gloomward::server
