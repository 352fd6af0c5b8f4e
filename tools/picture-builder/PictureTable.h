#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace picture_builder {

// One row of pictures.csv: a picture the game loads by path, drawn from an icon of the set.
struct PictureRow {
  int line = 0;            // line of the table the row is on, for messages
  std::string picture;     // resource path without extension, "Images/ui/gold"
  std::string icon;        // icon name in the set, "two-coins"
  std::string tint;        // "#RRGGBB"
  std::string background;  // "#RRGGBB" drawn as a rounded square, or empty for none
};

// Reads the table: a header "picture,icon,tint" (optionally ",background"), then one row a
// line; blank lines are skipped. Throws BuildError listing every bad row as "TABLE:LINE: ...":
// wrong column count, a colour that is not #RRGGBB, a picture name that is not a plain relative
// path (it becomes a file path under the output folder), or a picture named twice.
std::vector<PictureRow> readPictureTable(const std::filesystem::path& table);

}  // namespace picture_builder
