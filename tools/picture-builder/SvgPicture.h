#pragma once

#include <string>

#include "IconSet.h"

namespace picture_builder {

// A square SVG document of the icon filled with `tint` ("#RRGGBB"): every fill of the body
// other than "none" becomes the tint, and currentColor means the tint too. A non-square icon is
// centred, not stretched. With a `background` colour the icon sits, a little smaller, on a
// rounded square of that colour (an item tile); an empty one leaves the picture transparent.
std::string composeSvg(const Icon& icon, const std::string& tint, const std::string& background);

}  // namespace picture_builder
