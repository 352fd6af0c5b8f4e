#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace gloomward {

// A screen whose content a later version of the game builds: its background, its title and,
// for a screen opened on top of the map, a close button that goes back home.
void buildPendingScreen(engine::Scene& scene, const std::string& title, bool closable);

}  // namespace gloomward
