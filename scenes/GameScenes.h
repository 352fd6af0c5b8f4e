#pragma once

namespace engine {
class Engine;
}

namespace gloomward {

// Registers every scene and object template of the game with the engine, and the launch
// redirect that runs before the first scene.
void registerGame(engine::Engine& engine);

}  // namespace gloomward
