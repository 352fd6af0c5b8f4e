#pragma once

#include <filesystem>

namespace picture_builder {

// Draws `svg` as a `size` x `size` PNG at `png` with rsvg-convert, run from PATH with an
// argument vector (no shell sees the names). Throws BuildError when rsvg-convert cannot be
// started or does not exit 0; its own complaint goes to our standard error.
void rasterize(const std::filesystem::path& svg, const std::filesystem::path& png, int size);

}  // namespace picture_builder
