#pragma once

namespace engine {
class Templates;
}

namespace gloomward {

// The panels of rewards and fight results ("victory", "lose", "reward", "dropChance",
// "items-panel", "battle-log"), and the reward service's hook that shows a granted reward.
void registerRewardTemplates(engine::Templates& templates);

}  // namespace gloomward
