#pragma once

namespace engine {
class GameObject;
}

namespace gloomward {

class PanelInferior;

// Gold, keys and gems side by side in `row`, each a picture and a number that `bar` keeps
// current; each of the three takes `share` of the row's width.
void addCurrencyCounters(engine::GameObject& row, PanelInferior& bar, float share, float iconSize);

}  // namespace gloomward
