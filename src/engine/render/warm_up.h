#pragma once
// A GPU renderer builds each shader the first time a draw needs it, and on some drivers (a browser's
// software WebGL among them) that takes seconds: the frame that first draws a photo backdrop, a
// text label or a plain fill would freeze for that long. Drawing one pixel of every kind up front
// moves that wait to the start, before the first frame is shown.

struct SDL_Renderer;

namespace engine {

// Draws a fill and a 1 x 1 texture of every pixel format the renderer takes, then clears. Returns
// how many texture formats were drawn.
int warmUpRenderer(SDL_Renderer* renderer);

} // namespace engine
