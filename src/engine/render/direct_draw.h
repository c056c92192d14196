#pragma once
// Drawing straight into the surface a software renderer draws into (ARGB8888, or the RGB888 of
// a desktop window), with the same arithmetic SDL's software renderer uses, so the picture is
// the same. Pictures drawn are ARGB8888. SDL pays a fixed price on
// every call (queueing, clipping, choosing a blitter) and fills textured triangles with four
// 64-bit divisions a pixel; a frame of 300 sparks and a few turned sprites spends more on that
// than on the pixels. Callers flush the renderer first, so what it has queued lies beneath.

#include <SDL_rect.h>
#include <SDL_render.h>

struct SDL_Surface;

namespace engine {

// Whether direct drawing can write into this surface (ARGB8888 or RGB888, unlocked pixels at
// hand). On RGB888 the byte beyond blue is left meaningless, as SDL leaves it.
bool drawableDirectly(const SDL_Surface* s);

// The part of a picture copied unscaled with its top-left corner at (x, y), clipped to the
// whole target: blended over what lies beneath as SDL's blended blit does, or
// copied as it is.
void copyDirect(SDL_Surface* target, const SDL_Surface* picture, SDL_Rect part, int x, int y, bool blend);

// Textured triangles (three vertices each, in screen pixels) blended onto the target as SDL's
// software renderer draws them: corners cut to whole pixels, the nearest texel at each pixel
// centre, the top-left rule on shared edges, tinted by the corners' colour. False (nothing drawn)
// when a triangle's corners differ in colour or lie absurdly far off the screen: those are left
// to SDL.
bool blendTrianglesDirect(SDL_Surface* target, const SDL_Surface* picture, const SDL_Vertex* verts,
                          int count);

} // namespace engine
