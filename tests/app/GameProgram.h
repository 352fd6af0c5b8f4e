#pragma once

#include <string>
#include <vector>

#include "Process.h"

// Runs the client with a private config folder, location access granted, credentials kept in
// memory, silent audio and the software renderer.
inline testsupport::ProcessResult runGame(const std::vector<std::string>& args, const testsupport::TempFolder& config) {
  return testsupport::runProcess(GLOOMWARD_PROGRAM, args,
                                 {{"GLOOMWARD_CONFIG_DIR", config.path().string()},
                                  {"GLOOMWARD_LOCATION_PERMISSION", "granted"},
                                  {"GLOOMWARD_CREDENTIALS", "memory"},
                                  {"SDL_AUDIODRIVER", "dummy"},
                                  {"SDL_RENDER_DRIVER", "software"}});
}

inline std::string script(const std::string& name) { return std::string(GLOOMWARD_SCRIPTS) + "/" + name; }
