/*
 * Tells which version and platform this build is, and opens the release page. With no page set,
 * GoToPlayStore logs a warning and shows a dialog instead.
 */
#include "ui/VersionUtil.h"

#include "engine/core/Log.h"
#include "platform/WebPage.h"
#include "ui/DialogUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Settings.h"

namespace gloomward {

std::string VersionUtil::PLAY_STORE() { return Settings::ReleasePage(); }

int VersionUtil::CompareVersion(const std::string& version) {
  // Compares as text, character by character: against "2020.04.01" the month decides, '3' before
  // '4', giving -1. An unpadded "2020.1.1" would count as newer than this build, since '0' sorts
  // before '1'.
  int order = std::string(VERION).compare(version);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

std::string VersionUtil::GetPlatform() { return "LinuxPlayer"; }

// False in this build, as GetPlatform returns "LinuxPlayer".
bool VersionUtil::ValidIAPPlatform() {
  std::string platform = GetPlatform();
  return platform == "OSXEditor" || platform == "WindowsEditor" || platform == "Android";
}

void VersionUtil::GoToPlayStore() {
  const std::string page = PLAY_STORE();
  if (!page.empty()) {
    platform::openWebPage(page);
    return;
  }
  engine::Log::warning(
      "\"Update\" has no page to open: this build knows no release page. Set GLOOMWARD_RELEASE_PAGE_URL, in the "
      "environment or as the build setting, to the project's release page.");
  DialogUtil::Ok(MultilanguageRepository::GetValue("no_release_page_title"),
                 MultilanguageRepository::GetValue("no_release_page"), {}, true);
}

}  // namespace gloomward
