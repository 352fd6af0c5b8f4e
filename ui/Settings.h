#pragma once

#include <string>

namespace gloomward {

// Pages the interface opens outside the game.
namespace Settings {

// The help page the game ships, a resource of the built tree, by language: the Portuguese page
// for "pt", the English one for any other language.
std::string HelpPage(const std::string& language);

// The project's release page, opened by the "Update" button of the new-version dialog: the
// environment variable GLOOMWARD_RELEASE_PAGE_URL when set and not empty, else the build setting
// of the same name (ui/CMakeLists.txt). Empty when neither is set: the button then says so.
std::string ReleasePage();

}  // namespace Settings
}  // namespace gloomward
