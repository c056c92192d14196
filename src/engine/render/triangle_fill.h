#pragma once
// Plain-coloured triangles for the software renderer, filled by our own rasteriser into one
// scratch texture and blended onto the screen with a single copy. SDL's software renderer fills
// each blended triangle through a temporary picture of its own, which costs far more than the
// pixels it covers; a trail of a few dozen triangles then takes most of a millisecond.
//
// The look is SDL's: colours are interpolated across each triangle from its corners and blended
// over what lies beneath. Pixels whose centres lie inside a triangle are filled; a pixel centre
// exactly on an edge two triangles share belongs to one of them only, so a band of translucent
// triangles shows no seams.

#include <SDL_rect.h>
#include <SDL_render.h>
#include <cstdint>
#include <vector>

namespace engine {

class TriangleFill {
public:
    TriangleFill() = default;
    ~TriangleFill();
    TriangleFill(const TriangleFill&) = delete;
    TriangleFill& operator=(const TriangleFill&) = delete;

    // Draws the triangles (three vertices each, in screen pixels) into the renderer's output of
    // width x height pixels; false (nothing drawn) when a corner lies absurdly far off the screen
    // or no scratch texture can be had.
    // With a target (the surface the software renderer draws into, see direct_draw.h) the
    // triangles are blended straight into it with SDL's blit arithmetic instead, which gives
    // the same picture without the scratch texture's two extra passes.
    bool draw(SDL_Renderer* renderer, const SDL_Vertex* verts, int count, int width, int height,
              SDL_Surface* target = nullptr);

private:
    // Fills one triangle into the pixels, which hold the screen's box: the scratch picture's
    // (stacked) or, direct, the screen's own (blended as SDL's blit does).
    void fill(const SDL_Vertex* v, SDL_Rect box, Uint32* pixels, int pitch, bool direct);

    // The columns filled on one row of the box, on screen: [from, to).
    struct Span {
        int from = 1 << 30, to = -(1 << 30);
    };

    std::vector<Span> spans_; // one a row of the box, kept between calls
    std::vector<Uint32> run_; // the colours of one row's run, laid over the row in one pass
    SDL_Renderer* owner_ = nullptr;
    SDL_Texture* scratch_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;
};

} // namespace engine
