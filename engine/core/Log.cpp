/*
 * Sends each line to the console, if echo is on, and then to the registered sinks in id order. The
 * sinks, id counter and echo flag share one state object, built on first use so that logging works
 * even during static initialization.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool echo = true;
};

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

void Log::info(std::string_view line) { write(LogLevel::Info, line); }
void Log::warning(std::string_view line) { write(LogLevel::Warning, line); }
void Log::error(std::string_view line) { write(LogLevel::Error, line); }

int Log::addSink(Sink sink) {
  int id = state().nextId++;
  state().sinks.emplace(id, std::move(sink));
  return id;
}

void Log::removeSink(int id) { state().sinks.erase(id); }

void Log::setEcho(bool echo) { state().echo = echo; }

void Log::write(LogLevel level, std::string_view line) {
  if (state().echo) {
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    const char* prefix = level == LogLevel::Error ? "Error: " : level == LogLevel::Warning ? "Warning: " : "";
    // A string_view need not end in a null character, so the length is passed as the precision.
    std::fprintf(out, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    std::fflush(out);
  }
  // Copy: a sink may remove itself while being called.
  auto sinks = state().sinks;
  // A sink removed by an earlier one during this loop still gets the current line.
  for (auto& [id, sink] : sinks) sink(level, line);
}

}  // namespace engine
