#pragma once

#include <functional>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

// An engine with quiet logging that remembers its log lines.
struct TestEngine {
  // Declared first so logging stays quiet until the engine is gone.
  testsupport::QuietLog quiet;
  engine::Engine engine{engine::EngineConfig{std::filesystem::temp_directory_path(), {1080, 1920}}};
  std::vector<std::string> lines;
  int sink = engine::Log::addSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });

  ~TestEngine() { engine::Log::removeSink(sink); }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  // Registers `name` with `build` and loads it, so it is the topmost scene after one frame.
  void open(const std::string& name, std::function<void(engine::Scene&)> build,
            engine::LoadMode mode = engine::LoadMode::Single) {
    engine.scenes().registerScene(name, std::move(build));
    engine.scenes().load(name, mode);
    frames();
  }
  bool logged(const std::string& text) const {
    for (auto& l : lines)
      if (l == text) return true;
    return false;
  }
};
