#include "ui/VersionUtil.h"

#include "platform/WebPage.h"
#include "ui/Settings.h"

namespace gloomward {

const std::string VersionUtil::PLAY_STORE = Settings::STORE_PAGE_URL;

int VersionUtil::CompareVersion(const std::string& version) {
  int order = std::string(VERION).compare(version);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

std::string VersionUtil::GetPlatform() { return "LinuxPlayer"; }

bool VersionUtil::ValidIAPPlatform() {
  std::string platform = GetPlatform();
  return platform == "OSXEditor" || platform == "WindowsEditor" || platform == "Android";
}

void VersionUtil::GoToPlayStore() { platform::openWebPage(PLAY_STORE); }

}  // namespace gloomward
