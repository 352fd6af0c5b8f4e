#pragma once

#include <cstdint>

namespace engine {

// Canvas units: a canvas is 1080 units wide; y grows downwards.
struct Vec2 {
  float x = 0;
  float y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
  bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
  bool operator==(const Vec3&) const = default;
};

struct Rect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;

  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  Vec2 center() const { return {x + w / 2, y + h / 2}; }
  Rect intersect(const Rect& o) const;
  bool operator==(const Rect&) const = default;
};

// 8-bit RGBA, as the game's colour tables give them.
struct Color {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  Color withAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
  // Multiplies channel by channel, as a tint does.
  Color operator*(const Color& o) const;
  Color darker(float factor) const;
  bool operator==(const Color&) const = default;
};

}  // namespace engine
