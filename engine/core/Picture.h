#pragma once

#include <string_view>

namespace engine {

// Names a picture the code asks for by a fixed path ("Images/ui/gold"). The build checks every
// literal written this way against assets/pictures.csv, so a missing picture fails the build
// instead of drawing a blank.
constexpr std::string_view picture(std::string_view path) { return path; }

}  // namespace engine
