#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Label;
class Templates;
}  // namespace engine

namespace gloomward {

// The in-game log window. `log` gathers lines for the whole process (the Lua bridge writes
// here); the window shows it as it was when the window opened. It stays bounded, whatever is
// logged: a line longer than MAX_LINE_BYTES is cut, ending in LINE_CUT; past MAX_LINES lines or
// MAX_BYTES bytes the oldest lines go, a quarter of the log at a time.
class LogDialog : public engine::Component {
 public:
  static constexpr size_t MAX_LINE_BYTES = 2048;
  static constexpr size_t MAX_LINES = 2000;
  static constexpr size_t MAX_BYTES = size_t{256} << 10;
  static constexpr std::string_view LINE_CUT = " [...cut]";

  static inline std::string log;

  engine::Ref<engine::Label> input;      // shows `log`
  engine::Ref<engine::Label> emptyNote;  // says so when nothing has been logged

  void start() override;

  // Append a line feed and "INFO " + text / "ERROR " + text / "TRACE " + text.
  static void Log(const std::string& text);
  static void Error(const std::string& text);
  static void Trace(const std::string& text);
  // Also writes the exception to the engine's error log. C++ exceptions carry no stack trace,
  // so the line holds the message alone.
  static void Error(const std::exception& exception);
  // Empties `log` and closes the window.
  void Close();

 private:
  static void Append(std::string_view prefix, std::string_view text);

  static inline size_t lines_ = 0;  // in `log`
};

class LogButton {
 public:
  // Opens "Prefabs/dialog/log-dialog" on the topmost canvas.
  static void OpenLogDialog();
};

// Registers the template "Prefabs/dialog/log-dialog".
void registerLogDialogTemplate(engine::Templates& templates);

}  // namespace gloomward
