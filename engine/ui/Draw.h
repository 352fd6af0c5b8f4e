#pragma once

namespace engine {

class Engine;
class Painter;

// Draws every active canvas, persistent ones first, then the scenes bottom to top; each
// canvas in tree order, so children cover their parents and later siblings cover earlier.
// Overlay canvases follow, in the same order, above all of them. Each canvas is clipped to
// its own rectangle; objects that cover the view also reach the margins around it.
void drawCanvases(Engine& engine, Painter& painter);

}  // namespace engine
