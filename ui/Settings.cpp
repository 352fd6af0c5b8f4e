/*
 * Chooses the help page by language, with English for anything but PT, and the release page by
 * environment.
 */
#include "ui/Settings.h"

#include <cstdlib>

#include "ui/MultilanguageRepository.h"

namespace gloomward::Settings {

std::string HelpPage(const std::string& language) {
  return language == MultilanguageRepository::PT ? "Help/help-pt.html" : "Help/help-en.html";
}

std::string ReleasePage() {
  // A variable that is set but empty counts as unset.
  if (const char* page = std::getenv("GLOOMWARD_RELEASE_PAGE_URL"); page && *page) return page;
  return GLOOMWARD_BUILD_RELEASE_PAGE_URL;
}

}  // namespace gloomward::Settings
