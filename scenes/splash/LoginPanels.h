#pragma once

namespace engine {
class GameObject;
}

namespace gloomward {

class GloomwardAuth;

// The four login panels of the splash screen, bound to the login screen's handlers, and the
// maintenance notice it shows while a login waits.
void buildLoginPanels(engine::GameObject& canvas, GloomwardAuth& auth);

}  // namespace gloomward
