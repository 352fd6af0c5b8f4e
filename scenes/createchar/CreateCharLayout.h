#pragma once

namespace engine {
class GameObject;
}

namespace gloomward {

class CreateCharScene;

// The language panel on the screen's canvas, bound to the screen's handlers.
void buildLanguagePanel(engine::GameObject& canvas, CreateCharScene& screen);

// The race panel (the race selector with the buttons of both modes) and the name panel, both
// hidden, with their texts in the language stored now. They replace any built before.
void buildChoicePanels(engine::GameObject& canvas, CreateCharScene& screen);

}  // namespace gloomward
