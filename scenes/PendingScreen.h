#pragma once

#include <string>

namespace engine {
class Scene;
class Templates;
}  // namespace engine

namespace gloomward {

// A screen whose content a later version of the game builds: its background, its title (a
// localisation key) and, for a screen opened on top of the map, a note that it is still to come
// and a close button that goes back home.
void buildPendingScreen(engine::Scene& scene, const std::string& titleKey, bool closable);

// The same for a panel of the menu ("Prefabs/panels/" + name): its title, the note and a close
// button that gives the map back.
void registerPendingPanel(engine::Templates& templates, const std::string& name, const std::string& titleKey);

}  // namespace gloomward
