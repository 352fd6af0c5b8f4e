#pragma once

namespace engine {
class Templates;
}

namespace gloomward {

// The panel "dropChance": seven lines, poor to celestial, each in its rarity's colour, filled
// with a chest's drop chances (ui/PanelUtil.h ShowPanelDropChance), and a close button.
void registerDropChanceTemplate(engine::Templates& templates);

}  // namespace gloomward
