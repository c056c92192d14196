#pragma once
// Pictures turned into textures of one SDL renderer, loaded on first use. A sprite registered
// without a file is a plain white picture (tinted by its renderer). A file that will not load is
// reported once, naming the file, and draws nothing.
//
// On the software renderer the cache also keeps copies of pictures already scaled, mirrored and
// tinted as they are drawn: SDL scales, mirrors and tints a copy pixel by pixel on every draw in
// plain C (and scales through a temporary picture when the copy reaches past the screen's edge),
// while an unscaled, untinted copy is a plain row-by-row blit or SDL's vectorised blend.

#include "engine/resources.h"

#include <SDL_rect.h>
#include <compare>
#include <cstdint>
#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

// How frames on SDL's software renderer are drawn: with the shortcuts below (and direct drawing
// when the target is known), or every pixel left to SDL as it comes, the yardstick the shortcuts
// are measured against.
enum class SoftwareDrawing { Shortcuts, SdlOnly };

class TextureCache {
public:
    // target: the surface a software renderer draws into, when its maker knows it (null if not):
    // copies are then written straight into it (see direct_draw.h).
    explicit TextureCache(SDL_Renderer* renderer, SDL_Surface* target = nullptr,
                          SoftwareDrawing drawing = SoftwareDrawing::Shortcuts);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false; // every pixel has full alpha: drawn untinted it can be copied unblended
        SDL_Surface* pixels = nullptr; // the picture, kept on the software renderer to scale from
    };
    // The texture of a sprite; texture is null when it cannot be drawn.
    const Entry& get(const Sprite& sprite);
    SDL_Renderer* renderer() const { return renderer_; }
    // Whether the shortcuts of the software renderer are taken (false on a GPU and when SDL is
    // to draw every pixel).
    bool software() const { return software_; }
    // The surface drawing may write into directly, or null: also null for a frame in which the
    // renderer has a viewport, clip rectangle or scale of its own (direct drawing knows none).
    SDL_Surface* target() const { return plain_ ? target_ : nullptr; }
    // A new target (a window's surface is made anew when the window is resized); ignored off
    // the software renderer and for a surface direct drawing cannot write into.
    void setTarget(SDL_Surface* target);

    // A colour a picture is multiplied by, in bytes.
    struct Tint {
        Uint8 r = 255, g = 255, b = 255, a = 255;
        bool white() const { return r == 255 && g == 255 && b == 255 && a == 255; }
        auto operator<=>(const Tint&) const = default;
    };
    // A picture made ready to copy as it is: shown is the part of the texture that is not fully
    // transparent (its margins are left out, which the blend would only read and skip), placed
    // where it lies in the copy's rectangle. A null texture means there is none (yet).
    struct Prepared {
        SDL_Texture* texture = nullptr;
        SDL_Rect shown{0, 0, 0, 0};
        SDL_Surface* pixels = nullptr; // the same picture, kept when drawing writes into the target
        bool opaque = false;           // every pixel of the copy has full alpha: copied unblended
    };
    // The part (in texels) of a picture scaled to width x height pixels, mirrored and tinted as
    // asked. The tint is rounded to steps of 4 of 255 (a difference no eye sees) so that a
    // fading or colour-changing sprite reuses a few copies. None while it is not worth making: a
    // copy larger than 48 x 48 pixels is made the second time it is asked for within two frames,
    // so a size that changes every frame (a zoom, a pulse) never fills the cache. Always none off the
    // software renderer, where the GPU does this work for free.
    Prepared prepared(const Entry& picture, SDL_Rect part, int width, int height, bool flipX, bool flipY,
                      Tint tint);
    // Called once a frame before drawing: copies unused for a few seconds are let go.
    void beginFrame();
    // How many prepared copies are kept now.
    int preparedCount() const;

private:
    struct ScaledKey {
        const Entry* picture;
        int x, y, w, h, width, height;
        bool flipX, flipY;
        Tint tint;
        auto operator<=>(const ScaledKey&) const = default;
    };
    struct Scaled {
        Prepared ready;
        std::uint64_t lastFrame = 0;
        std::int64_t pixels = 0;
    };

    SDL_Renderer* renderer_;
    SDL_Surface* target_ = nullptr;
    bool plain_ = false; // the renderer draws onto the whole target, unscaled, this frame
    bool software_ = false;
    std::map<std::string, Entry, std::less<>> entries_;
    std::map<ScaledKey, Scaled> scaled_;
    std::uint64_t frame_ = 1;
    std::int64_t scaledPixels_ = 0;
};

} // namespace engine
