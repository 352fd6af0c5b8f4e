#pragma once

namespace gloomward {

// Addresses the interface opens in the browser.
namespace Settings {

// The game's store page, opened by the "Update" button of the new-version dialog
// (VersionUtil::PLAY_STORE).
inline constexpr const char* STORE_PAGE_URL = "https://play.google.com/store/apps/details?id=com.gloomward.game";

// The help-and-support page, opened from the settings panel.
inline constexpr const char* SUPPORT_PAGE_URL = "https://gloomward.example.com/support";

}  // namespace Settings
}  // namespace gloomward
