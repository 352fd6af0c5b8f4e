#pragma once

#include <filesystem>

namespace picture_builder {

struct BuildOptions {
  std::filesystem::path icons;  // Iconify JSON icon set
  std::filesystem::path table;  // pictures.csv
  std::filesystem::path out;    // folder the pictures are written under, "<picture>.png"
  int size = 256;               // side of every picture in pixels
};

// Draws every picture of the table into the output folder, creating subfolders. A picture is
// drawn again only when it is missing, older than the table, the icon set or this program, or
// of another size. Every row is checked before anything is drawn; throws BuildError naming the
// table line of each unknown icon (or the line whose drawing failed, leaving no file behind).
void buildPictures(const BuildOptions& options);

}  // namespace picture_builder
