#pragma once

#include <string>

namespace gloomward {

// What the game does once per launch, before the first scene loads.
class ApplicationStart {
 public:
  // A launch that would start anywhere but "Splash" or "TestScene" (any case) starts in
  // "Splash"; otherwise the localisation file is loaded. Answers the scene to load.
  static std::string OnBeforeSceneLoadRuntimeMethod(const std::string& activeScene);
};

}  // namespace gloomward
