#pragma once

namespace engine {
class GameObject;
}

namespace gloomward {

class GloomwardAuth;

// The four login panels of the splash screen, bound to the login screen's handlers.
void buildLoginPanels(engine::GameObject& canvas, GloomwardAuth& auth);

}  // namespace gloomward
