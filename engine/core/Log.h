#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Lines go to standard output (errors to standard error) and to any sinks a
// test or the in-game log window adds. Never pass a token, password or code to it.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void info(std::string_view line);
  static void warning(std::string_view line);
  static void error(std::string_view line);

  // Returns an id for removeSink.
  static int addSink(Sink sink);
  static void removeSink(int id);
  // When false, lines reach only the sinks (quiet tests).
  static void setEcho(bool echo);

 private:
  static void write(LogLevel level, std::string_view line);
};

}  // namespace engine
