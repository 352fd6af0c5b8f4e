#pragma once

namespace engine {
class GameObject;
}

namespace gloomward {

// The layouts of the framework's templates; registerDialogTemplates registers them by path.
void buildDialogWindow(engine::GameObject& root);   // "Prefabs/dialog/new-dialog"
void buildWaitingPanel(engine::GameObject& root);   // "Prefabs/panels/lock"
void buildSettingsPanel(engine::GameObject& root);  // "Prefabs/panels/settings"

}  // namespace gloomward
