#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class Scene;
}

namespace platform {

// The device's own allow-or-deny question, drawn as the phone draws its system dialogs: a
// light card over a dimmed screen, on an overlay canvas above every scene, so nothing of the
// game below can be tapped while it shows. Its objects:
//   SystemPrompt
//     backdrop        dims and blocks the whole screen
//     panel
//       message       the question
//       btnDeny, btnAllow (each with a caption "Text")
// Either button hides the prompt (it is destroyed at the end of the frame) and then calls
// `answered` with whether access was allowed.
engine::GameObject& showSystemPrompt(engine::Scene& scene, const std::string& question,
                                     std::function<void(bool allowed)> answered);

inline constexpr const char* SYSTEM_PROMPT_NAME = "SystemPrompt";

}  // namespace platform
