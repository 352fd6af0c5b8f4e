#pragma once

#include <SDL_image.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

// Pictures the game wrote (--screenshot, "screenshot"), read back as RGBA for checks.
namespace testsupport {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// nullptr when the file cannot be read (IMG_GetError says why).
inline Picture loadRgba(const std::filesystem::path& file) {
  Picture raw(IMG_Load(file.c_str()));
  if (!raw) return nullptr;
  return Picture(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ABGR8888, 0));
}

inline std::uint32_t pixel(const SDL_Surface& s, int x, int y) {
  return static_cast<const std::uint32_t*>(s.pixels)[y * (s.pitch / 4) + x];
}

// The largest difference of one colour channel between two pixels, 0 to 255.
inline int channelDifference(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8)
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return most;
}

}  // namespace testsupport
