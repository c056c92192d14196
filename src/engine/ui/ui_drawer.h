#pragma once
// Draws the UI canvases over the scene, lowest sorting order first, each control in hierarchy
// order with the opacity of the groups above it, and the focus ring of the canvas that takes the keys. Text
// goes through SDL_ttf with the DejaVu font, broken into lines where a label is wider than its rectangle.

#include "core/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/layer_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/rect.h"
#include "engine/ui/text_layout.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_FRect;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;
typedef uint32_t Uint32;

namespace engine {

class Engine;
class Canvas;
class Entity;

class UiDrawer {
public:
    explicit UiDrawer(TextureCache& textures);
    ~UiDrawer();
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    void draw(Engine& engine, int width, int height);
    // The still UI's picture (see layer_cache.h).
    LayerCache& layer() { return layer_; }

private:
    void drawEntity(Canvas& canvas, Entity& e, float alpha);
    void fill(const Canvas& canvas, const Rect& r, core::Color c, const Sprite* sprite, float slice = 0.0f);
    // A sliced picture's nine parts between screen columns xs and rows ys, from texel columns us and
    // rows vs, in one geometry call (the GPU renderers).
    void sliced(const TextureCache::Entry& entry, const int (&xs)[4], const int (&ys)[4], const int (&us)[4],
                const int (&vs)[4], core::Color c);
    // One part of a picture into whole-pixel screen bounds [x0, x1) x [y0, y1); SDL's own copy,
    // when no prepared one is at hand, goes there, or to `exact` if given when the bounds hold no
    // whole pixel.
    void copy(const TextureCache::Entry& entry, SDL_Rect part, int x0, int y0, int x1, int y1, core::Color c,
              const SDL_FRect* exact = nullptr);
    void text(const Canvas& canvas, const Rect& r, const std::string& s, float size, core::Color c, int align,
              bool bold);
    // The keyboard focus ring around a control's rectangle.
    void ring(const Canvas& canvas, const Rect& r);
    // Sends what was written down before pixels are written straight into the screen.
    void flushDirect();

    // Text already rendered, by font, words and colour: labels rarely change between frames, and
    // rendering them anew every frame costs more than drawing them. Looked up by a view of the
    // words, so finding a label drawn before copies nothing.
    struct TextKey {
        TTF_Font* font;
        std::string words;
        Uint32 rgb;
    };
    struct TextView {
        TTF_Font* font;
        std::string_view words;
        Uint32 rgb;
    };
    struct TextOrder {
        using is_transparent = void;
        static TextView view(const TextKey& k) { return {k.font, k.words, k.rgb}; }
        static TextView view(const TextView& v) { return v; }
        // Spelled out: the browser build's standard library has no three-way compare for strings.
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            const TextView x = view(a), y = view(b);
            if (x.font != y.font) return std::less<TTF_Font*>()(x.font, y.font);
            if (const int c = x.words.compare(y.words)) return c < 0;
            return x.rgb < y.rgb;
        }
    };
    struct Rendered {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr; // the same words, to write straight into the screen
        int w = 0, h = 0;
        std::uint64_t lastFrame = 0;
    };

    struct LayoutKey {
        TTF_Font* font;
        std::string words;
        int w, h;
    };
    struct LayoutView {
        TTF_Font* font;
        std::string_view words;
        int w, h;
    };
    struct LayoutOrder {
        using is_transparent = void;
        static LayoutView view(const LayoutKey& k) { return {k.font, k.words, k.w, k.h}; }
        static LayoutView view(const LayoutView& v) { return v; }
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            const LayoutView x = view(a), y = view(b);
            if (x.font != y.font) return std::less<TTF_Font*>()(x.font, y.font);
            if (const int c = x.words.compare(y.words)) return c < 0;
            return std::tie(x.w, x.h) < std::tie(y.w, y.h);
        }
    };
    struct Laid {
        TextLayout layout;
        std::uint64_t lastFrame = 0;
    };

    TextureCache& textures_;
    SDL_Renderer* renderer_;
    bool gpu_ = false; // not SDL's software renderer
    FontBook fonts_;
    std::map<TextKey, Rendered, TextOrder> texts_;
    std::map<LayoutKey, Laid, LayoutOrder> layouts_; // as texts_, let go when not drawn for a few seconds
    std::vector<Canvas*> canvases_;                  // this frame's canvases, kept between frames
    std::uint64_t frame_ = 0;
    DrawList list_; // this frame's calls, kept so recording allocates nothing once warm
    LayerCache layer_;
};

} // namespace engine
