/*
 * Builds the SVG text as one group holding the icon body, moved and scaled into a square whose
 * side is the larger icon dimension. The fills in the body are rewritten by text replacement,
 * while the group's own fill and color reach the shapes that set none.
 */
#include "SvgPicture.h"

#include <algorithm>
#include <regex>
#include <sstream>

namespace picture_builder {
namespace {

// Share of the side left free around the icon on a background tile, and the corner radius.
constexpr double kTileMargin = 0.1;
constexpr double kTileCornerRadius = 0.15;

std::string tintedBody(const std::string& body, const std::string& tint) {
  // An attribute follows white space, so "data-fill" is not taken for one.
  static const std::regex fillAttribute(R"re(\sfill\s*=\s*("([^"]*)"|'([^']*)'))re");
  std::string out;
  auto copiedUpTo = body.cbegin();
  for (auto it = std::sregex_iterator(body.begin(), body.end(), fillAttribute); it != std::sregex_iterator(); ++it) {
    const std::smatch& match = *it;
    const std::string value = match[2].matched ? match[2].str() : match[3].str();
    out.append(copiedUpTo, match[0].first);
    // A match includes the white space before the attribute, so the replacement starts with a
    // space to stay apart from what precedes it.
    out += value == "none" ? match[0].str() : " fill=\"" + tint + "\"";
    copiedUpTo = match[0].second;
  }
  out.append(copiedUpTo, body.cend());
  return out;
}

}  // namespace

std::string composeSvg(const Icon& icon, const std::string& tint, const std::string& background) {
  const double side = std::max(icon.width, icon.height);
  const double margin = background.empty() ? 0 : side * kTileMargin;
  // For a 24 x 16 icon at origin 0,0 with a background: side 24, margin 2.4, scale 0.8, offsets
  // 2.4 and 2.4 + 8 * 0.8 / 2 = 5.6. The translation applies after the scale, so left and top are
  // subtracted in scaled units.
  const double scale = (side - 2 * margin) / side;
  const double offsetX = margin + (side - icon.width) * scale / 2 - icon.left * scale;
  const double offsetY = margin + (side - icon.height) * scale / 2 - icon.top * scale;

  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << side << "\" height=\"" << side << "\" viewBox=\"0 0 "
      << side << ' ' << side << "\">";
  if (!background.empty()) {
    svg << "<rect width=\"" << side << "\" height=\"" << side << "\" rx=\"" << side * kTileCornerRadius << "\" fill=\""
        << background << "\"/>";
  }
  svg << "<g transform=\"translate(" << offsetX << ' ' << offsetY << ") scale(" << scale << ")\" fill=\"" << tint
      << "\" color=\"" << tint << "\">" << tintedBody(icon.body, tint) << "</g></svg>\n";
  return svg.str();
}

}  // namespace picture_builder
