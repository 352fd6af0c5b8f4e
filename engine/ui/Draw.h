#pragma once

namespace engine {

class Engine;
class Painter;

// Draws every active canvas, persistent ones first, then the scenes bottom to top; each
// canvas in tree order, so children cover their parents and later siblings cover earlier.
void drawCanvases(Engine& engine, Painter& painter);

}  // namespace engine
