#pragma once

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Label;
class Templates;
}  // namespace engine

namespace gloomward {

// The in-game log window. `log` gathers lines for the whole process (the Lua bridge writes
// here); the window shows it as it was when the window opened.
class LogDialog : public engine::Component {
 public:
  static inline std::string log;

  engine::Ref<engine::Label> input;  // shows `log`

  void start() override;

  // Append a line feed and "INFO " + text / "ERROR " + text.
  static void Log(const std::string& text);
  static void Error(const std::string& text);
  // Also writes the exception to the engine's error log. C++ exceptions carry no stack trace,
  // so the line holds the message alone.
  static void Error(const std::exception& exception);
  // Empties `log` and closes the window.
  void Close();
};

class LogButton {
 public:
  // Opens "Prefabs/dialog/log-dialog" on the topmost canvas.
  static void OpenLogDialog();
};

// Registers the template "Prefabs/dialog/log-dialog".
void registerLogDialogTemplate(engine::Templates& templates);

}  // namespace gloomward
