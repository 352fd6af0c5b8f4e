/*
 * Hands one template registry to the register function of each reward and fight panel, then
 * connects the reward service to the reward panel.
 */
#include "components/rewards/RewardTemplates.h"

#include "components/rewards/PanelBattleLog.h"
#include "components/rewards/PanelBattleResult.h"
#include "components/rewards/PanelDropChance.h"
#include "components/rewards/PanelItems.h"
#include "components/rewards/PanelReward.h"
#include "services/RewardService.h"

namespace gloomward {

void registerRewardTemplates(engine::Templates& templates) {
  registerBattleResultTemplates(templates);
  registerBattleLogTemplate(templates);
  registerDropChanceTemplate(templates);
  registerItemsPanelTemplate(templates);
  registerRewardPanelTemplate(templates);
  // The returned panel pointer is dropped here, so the service gets no handle on the panel it
  // opened.
  RewardService::ShowReward = [](const Reward& reward, int32_t chestId, const std::string& message) {
    ShowPanelReward(reward, chestId, message);
  };
}

}  // namespace gloomward
