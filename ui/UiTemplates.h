#pragma once

namespace engine {
class Templates;
}

namespace gloomward {

// Every object template of the interface framework (dialogs, waiting panel, settings, log
// window); the game registers them once at launch.
void registerUiTemplates(engine::Templates& templates);

// The dialog window "Prefabs/dialog/new-dialog", the waiting panel "Prefabs/panels/lock" and
// the settings panel "Prefabs/panels/settings".
void registerDialogTemplates(engine::Templates& templates);

}  // namespace gloomward
