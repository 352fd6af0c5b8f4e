/*
 * Picks the first scene of a launch and loads the localisation file only when the requested scene
 * is kept; a redirect to "Splash" returns before that load.
 */
#include "boot/ApplicationStart.h"

#include <algorithm>
#include <cctype>

#include "ui/MultilanguageRepository.h"

namespace gloomward {
namespace {

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
  // The four-iterator form makes names of different lengths unequal.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

std::string ApplicationStart::OnBeforeSceneLoadRuntimeMethod(const std::string& activeScene) {
  if (!equalsIgnoringCase(activeScene, "Splash") && !equalsIgnoringCase(activeScene, "TestScene")) return "Splash";
  MultilanguageRepository::LoadXML();
  return activeScene;
}

}  // namespace gloomward
