#pragma once
// Draw calls written down instead of sent: a layer can then be compared with the one drawn last
// frame, and a layer that has not changed is shown from a picture of it (see layer_cache.h).

#include <SDL_blendmode.h>
#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>
#include <cstdint>
#include <vector>

namespace engine {

class DrawList {
public:
    // A rectangle of one colour, blended.
    void fill(const SDL_FRect& dst, SDL_Color colour);
    // A texture's part (all of it when `part` is null) onto dst with the colour and alpha it is
    // multiplied by and the texture's blend mode as it stands now.
    void copy(SDL_Texture* texture, const SDL_Rect* part, const SDL_FRect& dst, SDL_Color tint);
    // Triangles of one texture (or none), with the texture's blend mode as it stands now.
    void geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count);

    // Sends the calls in order, each with the texture state it was written down with.
    void play(SDL_Renderer* renderer) const;
    void clear();
    bool empty() const { return ops_.empty(); }
    // Whether every call blends over what lies beneath (so the whole list can be drawn as one
    // picture blended over it, see LayerCache).
    bool blendsOnly() const;
    // The screen rectangles the calls may touch (whole pixels, a pixel wider each way).
    void bounds(std::vector<SDL_Rect>& out) const;

    bool operator==(const DrawList& o) const;

private:
    enum class Kind : std::uint8_t { Fill, Copy, Geometry };
    struct Op {
        Kind kind;
        bool wholeTexture;
        SDL_BlendMode blend;
        SDL_Texture* texture;
        SDL_Rect part;
        SDL_FRect dst;
        SDL_Color tint;
        int first, count; // vertices
    };

    std::vector<Op> ops_;
    std::vector<SDL_Vertex> vertices_;
};

} // namespace engine
