#pragma once

namespace engine {

class Engine;
class Painter;

// Draws every active canvas, persistent ones first, then the scenes bottom to top; each
// canvas in tree order, so children cover their parents and later siblings cover earlier.
// Overlay canvases follow, in the same order, above all of them.
void drawCanvases(Engine& engine, Painter& painter);

}  // namespace engine
