/*
 * Gives the drawing and clipping calls of engine::Painter empty bodies, with no state and no
 * checks: pushClip and popClip need not pair up here. Because each method is marked override, a
 * signature changed in engine::Painter stops the build here instead of leaving a method nobody
 * calls.
 */
#pragma once

#include "engine/ui/Painter.h"

// Draws nothing: a test's painter derives from it and overrides only what it records.
struct SilentPainter : engine::Painter {
  void fillRect(const engine::Rect&, engine::Color, float) override {}
  void fillGradient(const engine::Rect&, engine::Color, engine::Color) override {}
  void strokeRect(const engine::Rect&, engine::Color, float, float) override {}
  void picture(const engine::Rect&, std::string_view, engine::Color, engine::Rect) override {}
  void text(const engine::Rect&, const std::vector<engine::TextRun>&, const engine::TextStyle&) override {}
  void polyline(std::span<const engine::Vec2>, engine::Color, float, bool) override {}
  void fillTriangles(std::span<const engine::Vec2>, engine::Color) override {}
  void pushClip(const engine::Rect&) override {}
  void popClip() override {}
};
