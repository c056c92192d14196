#include "engine/ui/ui_drawer.h"

#include "core/log.h"
#include "engine/engine.h"
#include "engine/render/color_byte.h"
#include "engine/render/direct_draw.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/focus_ring.h"
#include "engine/ui/group.h"
#include "engine/ui/text_layout.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

core::Color faded(core::Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

} // namespace

UiDrawer::UiDrawer(TextureCache& textures)
    : textures_(textures), renderer_(textures.renderer()), layer_(textures.renderer()) {
    SDL_RendererInfo info{};
    gpu_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
}

UiDrawer::~UiDrawer() {
    for (auto& [k, t] : texts_) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        if (t.pixels) SDL_FreeSurface(t.pixels);
    }
}

void UiDrawer::fill(const Canvas& canvas, const Rect& r, core::Color c, const Sprite* sprite, float slice) {
    if (c.a <= 0.0f) return;
    core::Vec2 tl = canvas.toPixels({r.x, r.y + r.h}), br = canvas.toPixels({r.x + r.w, r.y});
    if (!sprite) {
        list_.fill({tl.x, tl.y, br.x - tl.x, br.y - tl.y},
                   {channelByte(c.r), channelByte(c.g), channelByte(c.b), channelByte(c.a)});
        return;
    }
    const TextureCache::Entry& entry = textures_.get(*sprite);
    if (!entry.texture) return;
    const int x0 = static_cast<int>(std::lround(tl.x)), x1 = static_cast<int>(std::lround(br.x));
    const int y0 = static_cast<int>(std::lround(tl.y)), y1 = static_cast<int>(std::lround(br.y));
    const int src = static_cast<int>(std::lround(std::min({slice, entry.width * 0.5f, entry.height * 0.5f})));
    if (src <= 0) {
        const SDL_FRect exact{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
        copy(entry, {0, 0, entry.width, entry.height}, x0, y0, x1, y1, c, &exact);
        return;
    }
    // Nine parts: corners at their size on the canvas, edges stretched one way, the middle both.
    const float scale = Canvas::scaleFor(canvas.screen().x, canvas.screen().y);
    const int k = std::min({static_cast<int>(std::lround(slice * scale)), (x1 - x0) / 2, (y1 - y0) / 2});
    const int xs[4] = {x0, x0 + k, x1 - k, x1}, ys[4] = {y0, y0 + k, y1 - k, y1};
    const int us[4] = {0, src, entry.width - src, entry.width},
              vs[4] = {0, src, entry.height - src, entry.height};
    if (!textures_.software()) {
        sliced(entry, xs, ys, us, vs, c);
        return;
    }
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            copy(entry, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, xs[i], ys[j], xs[i + 1],
                 ys[j + 1], c);
}

void UiDrawer::sliced(const TextureCache::Entry& entry, const int (&xs)[4], const int (&ys)[4],
                      const int (&us)[4], const int (&vs)[4], core::Color c) {
    // On a GPU the nine parts go as one call: the same corners, texels and tint the nine copies had,
    // for a ninth of the per-call cost that dominated a screen of panels.
    const SDL_Color tint{channelByte(c.r), channelByte(c.g), channelByte(c.b), channelByte(c.a)};
    const float tw = static_cast<float>(entry.width), th = static_cast<float>(entry.height);
    SDL_Vertex verts[9 * 6];
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j] || us[i + 1] <= us[i] || vs[j + 1] <= vs[j])
                continue;
            auto at = [&](int a, int b) {
                return SDL_Vertex{{static_cast<float>(xs[a]), static_cast<float>(ys[b])},
                                  tint,
                                  {static_cast<float>(us[a]) / tw, static_cast<float>(vs[b]) / th}};
            };
            const SDL_Vertex tl = at(i, j), tr = at(i + 1, j), bl = at(i, j + 1), br = at(i + 1, j + 1);
            for (const SDL_Vertex& v : {tl, tr, bl, tr, bl, br})
                verts[n++] = v;
        }
    list_.geometry(entry.texture, verts, n);
}

void UiDrawer::copy(const TextureCache::Entry& entry, SDL_Rect part, int x0, int y0, int x1, int y1,
                    core::Color c, const SDL_FRect* exact) {
    const bool whole = x1 > x0 && y1 > y0;
    if (part.w <= 0 || part.h <= 0 || (!whole && !exact)) return;
    if (whole) {
        // On the software renderer a copy made once at this size and tint is blitted as it is.
        const auto ready =
            textures_.prepared(entry, part, x1 - x0, y1 - y0, false, false,
                               {channelByte(c.r), channelByte(c.g), channelByte(c.b), channelByte(c.a)});
        if (ready.texture) {
            if (ready.shown.w <= 0 || ready.shown.h <= 0) return;
            if (SDL_Surface* target = textures_.target(); target && ready.pixels) {
                // Written straight into the screen, as the scene's copies are; an opaque part (a
                // sliced panel's middle) is copied row by row instead of blended.
                flushDirect();
                copyDirect(target, ready.pixels, ready.shown, x0 + ready.shown.x, y0 + ready.shown.y,
                           !ready.opaque);
                return;
            }
            const SDL_FRect at{static_cast<float>(x0 + ready.shown.x), static_cast<float>(y0 + ready.shown.y),
                               static_cast<float>(ready.shown.w), static_cast<float>(ready.shown.h)};
            SDL_SetTextureBlendMode(ready.texture, ready.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            list_.copy(ready.texture, &ready.shown, at, {255, 255, 255, 255});
            return;
        }
    }
    SDL_Texture* t = entry.texture;
    // A GPU places it on whole pixels where it covers any, as the software renderer's copies are:
    // it draws an edge on a half pixel differently into the still UI's picture (whose rows run
    // the other way up) than onto the screen, and a row must not shift when the menu comes to rest.
    const SDL_FRect dst = exact && (!whole || !gpu_)
                              ? *exact
                              : SDL_FRect{static_cast<float>(x0), static_cast<float>(y0),
                                          static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
    list_.copy(t, &part, dst, {channelByte(c.r), channelByte(c.g), channelByte(c.b), channelByte(c.a)});
}

void UiDrawer::text(const Canvas& canvas, const Rect& r, const std::string& s, float size, core::Color c,
                    int align, bool bold) {
    if (s.empty() || c.a <= 0.0f) return;
    float scale = Canvas::scaleFor(canvas.screen().x, canvas.screen().y);
    TTF_Font* f = fonts_.font(static_cast<int>(std::lround(size * scale)), bold);
    if (!f) return;
    core::Vec2 tl = canvas.toPixels({r.x, r.y + r.h}), br = canvas.toPixels({r.x + r.w, r.y});
    // Laid out once per font, words and box: measuring every label every frame costs more than it.
    const LayoutView lk{f, s, static_cast<int>(std::lround(br.x - tl.x)),
                        static_cast<int>(std::lround(br.y - tl.y))};
    auto laid = layouts_.find(lk);
    if (laid == layouts_.end())
        laid =
            layouts_.emplace(LayoutKey{f, s, lk.w, lk.h}, Laid{layoutText(f, s, br.x - tl.x, br.y - tl.y), 0})
                .first;
    laid->second.lastFrame = frame_;
    const TextLayout& layout = laid->second.layout;
    const SDL_Color colour{channelByte(c.r), channelByte(c.g), channelByte(c.b), 255};
    float y = (tl.y + br.y - static_cast<float>(layout.height)) * 0.5f;
    for (const std::string& line : layout.lines) {
        const TextView key{
            f, line, static_cast<Uint32>(colour.r) << 16 | static_cast<Uint32>(colour.g) << 8 | colour.b};
        auto it = texts_.find(key);
        if (it == texts_.end()) {
            Rendered made;
            if (SDL_Surface* surf = TTF_RenderUTF8_Blended(f, line.c_str(), colour)) {
                made.texture = SDL_CreateTextureFromSurface(renderer_, surf);
                made.pixels = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
                made.w = surf->w;
                made.h = surf->h;
                SDL_FreeSurface(surf);
            }
            it = texts_.emplace(TextKey{f, line, key.rgb}, made).first;
        }
        Rendered& t = it->second;
        t.lastFrame = frame_;
        if (t.texture) {
            float w = static_cast<float>(t.w), h = static_cast<float>(t.h);
            float x = align == 0 ? tl.x : align == 2 ? br.x - w : (tl.x + br.x - w) * 0.5f;
            // Cut to whole pixels as the software renderer places a copy, on every renderer (see copy).
            const SDL_FRect dst{static_cast<float>(static_cast<int>(x)),
                                static_cast<float>(static_cast<int>(y)), w, h};
            if (SDL_Surface* target = textures_.target(); target && t.pixels && c.a >= 1.0f) {
                // Straight into the screen, placed as SDL's software renderer places a copy (cut to
                // whole pixels), blended with its arithmetic: the same picture without SDL's per-call
                // cost.
                flushDirect();
                copyDirect(target, t.pixels, {0, 0, t.w, t.h}, static_cast<int>(dst.x),
                           static_cast<int>(dst.y), true);
            } else {
                list_.copy(t.texture, nullptr, dst, {255, 255, 255, channelByte(c.a)});
            }
        }
        y += static_cast<float>(layout.lineHeight);
    }
}

void UiDrawer::drawEntity(Canvas& canvas, Entity& e, float alpha) {
    if (!e.activeInHierarchy()) return;
    e.forEachComponent<ControlGroup>([&](ControlGroup& g) {
        if (g.isActiveAndEnabled()) alpha *= g.alpha;
    });
    if (alpha <= 0.0f) return;
    Rect r = canvas.rectOf(e);
    for (auto& c : e.components()) {
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        if (auto* img = dynamic_cast<Image*>(c.get())) {
            fill(canvas, r, faded(img->color, alpha), img->sprite.get(), img->slice);
        } else if (auto* t = dynamic_cast<Text*>(c.get())) {
            text(canvas, r, t->text, t->fontSize, faded(t->color, alpha), static_cast<int>(t->align),
                 t->bold);
        } else if (auto* s = dynamic_cast<Slider*>(c.get())) {
            Rect track{r.x, r.y + r.h * 0.35f, r.w, r.h * 0.3f};
            fill(canvas, track, faded(core::Color::hex(0x1a2244), alpha),
                 Resources::sprite("UI/track").get());
            Rect filled = track;
            filled.w = r.w * s->normalized();
            fill(canvas, filled, faded(s->fillColor, alpha), nullptr);
            float k = r.h;
            Rect knob{r.x + filled.w - k * 0.5f, r.y, k, k};
            fill(canvas, knob, faded({1, 1, 1}, alpha), Resources::sprite("UI/knob").get());
        } else if (auto* tg = dynamic_cast<Toggle*>(c.get())) {
            float k = std::min(r.w, r.h);
            Rect box{r.x, r.y + (r.h - k) * 0.5f, k, k};
            fill(canvas, box, faded({1, 1, 1}, alpha), Resources::sprite("UI/box").get());
            if (tg->isOn())
                fill(canvas, box, faded(core::Color::hex(0x9be564), alpha),
                     Resources::sprite("UI/check").get());
        } else if (auto* d = dynamic_cast<Dropdown*>(c.get())) {
            fill(canvas, r, faded({1, 1, 1}, alpha), Resources::sprite("UI/box").get());
            text(canvas, r, d->caption() + "  \xE2\x96\xBE", r.h * 0.5f, faded({1, 1, 1}, alpha), 1, false);
        }
    }
    for (Entity* child : e.children())
        drawEntity(canvas, *child, alpha);
    // An open list is drawn last so it lies over what follows.
    if (auto* d = e.getComponent<Dropdown>(); d && d->isOpen())
        for (size_t i = 0; i < d->options.size(); ++i) {
            Rect row{r.x, r.y - r.h * static_cast<float>(i + 1), r.w, r.h};
            bool chosen = static_cast<int>(i) == d->value();
            fill(canvas, row, faded(core::Color::hex(chosen ? 0x3b4a8a : 0x24305e), alpha), nullptr);
            text(canvas, row, d->options[i], r.h * 0.5f, faded({1, 1, 1}, alpha), 1, false);
        }
}

void UiDrawer::draw(Engine& engine, int width, int height) {
    // Text not shown for a few seconds is let go (a counter that ran on, a closed panel's labels).
    if (++frame_ % 60 == 0) {
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (it->second.lastFrame + 180 < frame_) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                if (it->second.pixels) SDL_FreeSurface(it->second.pixels);
                it = texts_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = layouts_.begin(); it != layouts_.end();) {
            if (it->second.lastFrame + 180 < frame_) {
                it = layouts_.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::vector<Canvas*>& canvases = canvases_;
    canvases.clear();
    for (Scene* s : {&engine.scene(), &engine.persistent()})
        for (auto& e : s->entities())
            if (e->alive() && e->activeInHierarchy())
                if (auto* c = e->getComponent<Canvas>(); c && c->isActiveAndEnabled()) canvases.push_back(c);
    // Canvases in order, those of one order as the scenes hold them: a few, sorted by insertion
    // (a stable sort would ask the heap for a buffer every frame).
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && canvases[j]->sortingOrder < canvases[j - 1]->sortingOrder; --j)
            std::swap(canvases[j], canvases[j - 1]);
    Canvas* keys = FocusRing::keyCanvas(engine);
    for (Canvas* c : canvases) {
        c->setScreen({static_cast<float>(width), static_cast<float>(height)});
        drawEntity(*c, c->entity(), 1.0f);
        if (c == keys && c->focus().visible()) ring(*c, c->rectOf(c->focus().focused()->entity()));
    }
    layer_.show(list_, width, height);
}

void UiDrawer::flushDirect() {
    // What was written down goes first, then SDL's own queue, so both lie beneath the pixels
    // about to be written.
    list_.play(renderer_);
    list_.clear();
    SDL_RenderFlush(renderer_);
}

void UiDrawer::ring(const Canvas& canvas, const Rect& r) {
    // A bright frame just outside the control, thick enough to see on a phone.
    constexpr float k = 10.0f, gap = 6.0f;
    const core::Color c = core::Color::hex(0xffd23f);
    const Rect o{r.x - gap - k, r.y - gap - k, r.w + 2 * (gap + k), r.h + 2 * (gap + k)};
    fill(canvas, {o.x, o.y, o.w, k}, c, nullptr);
    fill(canvas, {o.x, o.y + o.h - k, o.w, k}, c, nullptr);
    fill(canvas, {o.x, o.y, k, o.h}, c, nullptr);
    fill(canvas, {o.x + o.w - k, o.y, k, o.h}, c, nullptr);
}

} // namespace engine
