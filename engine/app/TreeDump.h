#pragma once

#include <ostream>

namespace engine {

class Engine;

// Prints every loaded scene, bottom to top, with its objects indented by depth, their active
// flags and the texts their widgets show.
void dumpTree(Engine& engine, std::ostream& out);

}  // namespace engine
