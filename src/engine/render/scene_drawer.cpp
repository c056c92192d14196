#include "engine/render/scene_drawer.h"

#include "engine/engine.h"
#include "engine/limits.h"
#include "engine/render/camera.h"
#include "engine/render/color_byte.h"
#include "engine/render/direct_draw.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace engine {

namespace {

Camera* cameraIn(Scene& s) {
    for (auto& e : s.entities()) {
        if (!e->alive() || !e->activeInHierarchy()) continue;
        if (auto* c = e->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

using WV = SceneDrawer::WorldVertex;

constexpr float kOverlap = 0.02f; // world units

WV vertex(core::Vec2 p, core::Color c, float u, float v) {
    return {p.x, p.y, c.r, c.g, c.b, c.a, u, v};
}

// Two triangles of a quad given corners in order a b c d around it.
void quad(std::vector<WV>& out, const WV& a, const WV& b, const WV& c, const WV& d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

} // namespace

Camera* mainCamera(Engine& engine) {
    if (Camera* c = cameraIn(engine.scene())) return c;
    return cameraIn(engine.persistent());
}

void SceneDrawer::triangles(const std::vector<WorldVertex>& verts, const Camera& cam, float w, float h,
                            const Sprite* texture) {
    if (verts.empty()) return;
    SDL_Texture* tex = nullptr;
    if (texture) {
        tex = textures_.get(*texture).texture;
        if (!tex) return;
    }
    if (tex) {
        // Copies may have left a tint on the texture; triangles carry their colours themselves.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    if (frameVertices_ + verts.size() > limits::kMaxVerticesPerFrame) return;
    frameVertices_ += verts.size();
    std::vector<SDL_Vertex>& out = screenVerts_;
    out.resize(verts.size());
    // A triangle reaching absurdly far off screen (or not a number) is left out: the rasterisers'
    // integer steps do not hold such spans.
    constexpr float kFar = 1 << 20;
    size_t kept = 0;
    for (size_t i = 0; i + 3 <= verts.size(); i += 3) {
        bool near = true;
        for (size_t k = 0; k < 3; ++k) {
            const WorldVertex& v = verts[i + k];
            core::Vec2 p = cam.worldToScreen({v.x, v.y, 0.0f}, w, h);
            near = near && std::fabs(p.x) < kFar && std::fabs(p.y) < kFar;
            SDL_Vertex& o = out[kept + k];
            o.position = {p.x, p.y};
            o.color = {channelByte(v.r), channelByte(v.g), channelByte(v.b), channelByte(v.a)};
            o.tex_coord = {v.u, v.v};
        }
        if (near) kept += 3;
    }
    out.resize(kept);
    if (kept == 0) return;
    const int n = static_cast<int>(out.size());
    if (SDL_Surface* target = textures_.target(); target && tex) {
        // Turned sprites: SDL's per-pixel divisions make them the frame's dearest pixels.
        const auto& entry = textures_.get(*texture);
        SDL_RenderFlush(textures_.renderer());
        if (entry.pixels && blendTrianglesDirect(target, entry.pixels, out.data(), n)) return;
    }
    if (!tex && textures_.software() &&
        fill_.draw(textures_.renderer(), out.data(), n, static_cast<int>(w), static_cast<int>(h),
                   textures_.target()))
        return;
    SDL_RenderGeometry(textures_.renderer(), tex, out.data(), n, nullptr, 0);
}

namespace {
// The part of the picture one screen axis shows: [d0, d0 + dn) on screen shows [s0, s0 + sn) of the
// picture; keeps the whole texels over [0, screen), with their place on screen, or, when even those
// reach too far (each texel wider than the screen), the screen itself over them.
void cutAxis(int& s0, int& sn, int& d0, int& dn, bool flip, float screen) {
    const double lo = std::max(0.0, static_cast<double>(d0)),
                 hi = std::min<double>(screen, d0 + static_cast<double>(dn));
    double f0 = (lo - d0) / dn, f1 = (hi - d0) / dn;
    if (flip) std::tie(f0, f1) = std::pair{1.0 - f1, 1.0 - f0};
    const int t0 = s0 + static_cast<int>(std::floor(f0 * sn));
    const int t1 = std::max(t0 + 1, s0 + static_cast<int>(std::ceil(f1 * sn)));
    double e0 = static_cast<double>(t0 - s0) / sn, e1 = static_cast<double>(t1 - s0) / sn;
    if (flip) std::tie(e0, e1) = std::pair{1.0 - e1, 1.0 - e0};
    const double n0 = d0 + e0 * dn, n1 = d0 + e1 * dn;
    s0 = t0;
    sn = t1 - t0;
    if (n0 > -screen && n1 < 2.0 * screen) {
        d0 = static_cast<int>(std::lround(n0));
        dn = std::max(1, static_cast<int>(std::lround(n1)) - d0);
    } else {
        d0 = static_cast<int>(lo);
        dn = std::max(1, static_cast<int>(hi - lo));
    }
}

// Cuts a copy to what shows on a w x h screen; false when nothing shows or it is still too large.
bool cutToScreen(SDL_Rect& src, SDL_Rect& dst, bool flipX, bool flipY, float w, float h, double most) {
    if (dst.x >= w || dst.y >= h || dst.x + static_cast<double>(dst.w) <= 0 ||
        dst.y + static_cast<double>(dst.h) <= 0)
        return false;
    cutAxis(src.x, src.w, dst.x, dst.w, flipX, w);
    cutAxis(src.y, src.h, dst.y, dst.h, flipY, h);
    return static_cast<double>(dst.w) * dst.h <= most;
}
} // namespace

void SceneDrawer::copy(const Sprite& picture, Texels part, core::Vec2 topLeft, core::Vec2 bottomRight,
                       core::Color tint, bool flipX, bool flipY, const Camera& cam, float w, float h) {
    const auto& entry = textures_.get(picture);
    if (!entry.texture || part.w <= 0 || part.h <= 0) return;
    const auto placed = placeCopy(topLeft, bottomRight, flipX, flipY, cam, w, h);
    if (!placed) return;
    flipX = placed->flipX;
    flipY = placed->flipY;
    SDL_Rect src{part.x, part.y, part.w, part.h};
    SDL_Rect dst = placed->dst;
    SDL_Texture* tex = entry.texture;
    TextureCache::Tint mod{channelByte(tint.r), channelByte(tint.g), channelByte(tint.b),
                           channelByte(tint.a)};
    const bool blend = !entry.opaque || mod.a < 255;
    SDL_Surface* const target = textures_.target();
    SDL_Surface* direct = target ? entry.pixels : nullptr;
    // Copies are scaled through pictures of their own size (ours and SDL's): one far larger than
    // the screen is cut to the part that shows first.
    const double most = std::max(16.0 * 1024 * 1024, 4.0 * w * h);
    if (static_cast<double>(dst.w) * dst.h > most && !cutToScreen(src, dst, flipX, flipY, w, h, most)) return;
    if (src.w != dst.w || src.h != dst.h || flipX || flipY || !mod.white()) {
        // A copy already made at this size, mirrored and tinted, is blitted as it is.
        if (const auto ready = textures_.prepared(entry, src, dst.w, dst.h, flipX, flipY, mod);
            ready.texture) {
            if (ready.shown.w <= 0 || ready.shown.h <= 0) return; // wholly transparent
            tex = ready.texture;
            direct = target ? ready.pixels : nullptr;
            src = ready.shown;
            dst = {dst.x + src.x, dst.y + src.y, src.w, src.h};
            flipX = flipY = false;
            mod = {};
        }
    }
    if (direct && src.w == dst.w && src.h == dst.h && !flipX && !flipY && mod.white()) {
        // Written straight into the screen: SDL's own blit costs more per call than a spark's pixels.
        SDL_RenderFlush(textures_.renderer());
        copyDirect(target, direct, src, dst.x, dst.y, blend);
        return;
    }
    if (batching_ && blend && !flipX && !flipY && !textures_.software() && tex == entry.texture &&
        entry.width > 0 && entry.height > 0) {
        if (tex != batchTexture_) {
            flushBatch();
            batchTexture_ = tex;
        }
        // The corners, texels and tint SDL's own copy would send, in its order (a strip of four).
        const SDL_Color c{mod.r, mod.g, mod.b, mod.a};
        const float x0 = static_cast<float>(dst.x), x1 = static_cast<float>(dst.x + dst.w),
                    y0 = static_cast<float>(dst.y), y1 = static_cast<float>(dst.y + dst.h);
        const float tw = static_cast<float>(entry.width), th = static_cast<float>(entry.height);
        const float u0 = static_cast<float>(src.x) / tw, u1 = static_cast<float>(src.x + src.w) / tw,
                    v0 = static_cast<float>(src.y) / th, v1 = static_cast<float>(src.y + src.h) / th;
        const SDL_Vertex tl{{x0, y0}, c, {u0, v0}}, tr{{x1, y0}, c, {u1, v0}}, bl{{x0, y1}, c, {u0, v1}},
            br{{x1, y1}, c, {u1, v1}};
        batch_.insert(batch_.end(), {tl, tr, bl, tr, bl, br});
        return;
    }
    flushBatch();
    SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(tex, mod.a);
    SDL_SetTextureBlendMode(tex, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip)
        SDL_RenderCopyEx(textures_.renderer(), tex, &src, &dst, 0.0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
    else
        SDL_RenderCopy(textures_.renderer(), tex, &src, &dst);
}

void SceneDrawer::beginBatch() {
    batching_ = true;
    batchTexture_ = nullptr;
    batch_.clear();
}

void SceneDrawer::endBatch() {
    flushBatch();
    batching_ = false;
}

void SceneDrawer::flushBatch() {
    if (batch_.empty()) return;
    if (frameVertices_ + batch_.size() <= limits::kMaxVerticesPerFrame) {
        frameVertices_ += batch_.size();
        SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(batchTexture_, 255);
        SDL_SetTextureBlendMode(batchTexture_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(textures_.renderer(), batchTexture_, batch_.data(),
                           static_cast<int>(batch_.size()), nullptr, 0);
    }
    batch_.clear();
}

bool SceneDrawer::copySprite(SpriteRenderer& s, const Camera& cam, float w, float h) {
    if (!spriteCopies(s, cam, textures_.get(*s.sprite), copies_)) return false;
    for (const SpriteCopy& c : copies_)
        copy(*s.sprite, c.part, c.topLeft, c.bottomRight, s.color, s.flipX, s.flipY, cam, w, h);
    return true;
}

void SceneDrawer::drawSprite(SpriteRenderer& s, const Camera& cam, float w, float h) {
    if (copySprite(s, cam, w, h)) return;
    const Transform& t = s.entity().transform();
    core::Vec2 size = s.drawnSize();
    core::Vec2 half = size * 0.5f;
    core::Color c = s.color;
    std::vector<WV>& verts = worldVerts_;
    verts.clear();
    // Texture coordinates stay half a texel inside the picture so neighbouring tiles never sample
    // past its edge (which would show seams between them).
    const auto& entry = textures_.get(*s.sprite);
    const float inU = entry.width > 0 ? 0.5f / entry.width : 0.0f;
    const float inV = entry.height > 0 ? 0.5f / entry.height : 0.0f;
    auto corner = [&](float x, float y, float u, float v) {
        if (s.flipX) u = 1.0f - u;
        if (s.flipY) v = 1.0f - v;
        u = inU + u * (1.0f - 2.0f * inU);
        v = inV + v * (1.0f - 2.0f * inV);
        return vertex(t.transformPoint({x, y}), c, u, v);
    };
    if (s.drawMode == DrawMode::Simple) {
        quad(verts, corner(-half.x, half.y, 0, 0), corner(half.x, half.y, 1, 0),
             corner(half.x, -half.y, 1, 1), corner(-half.x, -half.y, 0, 1));
    } else {
        // Whole pictures from the bottom-left corner; the last row and column are cut to fit.
        core::Vec2 cell = s.tileSize();
        if (cell.x <= 0.0f || cell.y <= 0.0f) return;
        for (float y0 = -half.y; y0 < half.y - 1e-5f; y0 += cell.y) {
            float y1 = std::min(y0 + cell.y, half.y);
            float v0 = 1.0f - (y1 - y0) / cell.y;
            for (float x0 = -half.x; x0 < half.x - 1e-5f; x0 += cell.x) {
                float x1 = std::min(x0 + cell.x, half.x);
                float u1 = (x1 - x0) / cell.x;
                // Inner cells reach a hair into their right and top neighbours: the rasteriser may
                // leave a pixel gap along an edge that two triangles share.
                float xr = x1 < half.x ? x1 + kOverlap : x1;
                float yt = y1 < half.y ? y1 + kOverlap : y1;
                quad(verts, corner(x0, yt, 0, v0), corner(xr, yt, u1, v0), corner(xr, y0, u1, 1),
                     corner(x0, y0, 0, 1));
            }
        }
    }
    triangles(verts, cam, w, h, s.sprite.get());
}

void SceneDrawer::drawLine(LineRenderer& l, const Camera& cam, float w, float h, double time) {
    const std::vector<BandVertex>& band = l.band(static_cast<float>(time));
    if (band.size() < 4) return;
    SpriteHandle tex = l.texture("_MainTex");
    std::vector<WV>& verts = worldVerts_;
    verts.clear();
    auto mix = [](const BandVertex& a, const BandVertex& b, float f, float u, float v) {
        core::Color c{a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
                      a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f};
        return vertex(a.position + (b.position - a.position) * f, c, u, v);
    };
    for (size_t i = 0; i + 3 < band.size(); i += 2) {
        const BandVertex &l0 = band[i], &r0 = band[i + 1], &l1 = band[i + 2], &r1 = band[i + 3];
        if (!tex) {
            quad(verts, vertex(l0.position, l0.color, 0, 0), vertex(l1.position, l1.color, 0, 0),
                 vertex(r1.position, r1.color, 0, 0), vertex(r0.position, r0.color, 0, 0));
            continue;
        }
        // A texture repeats along the band: cut the segment where u crosses a whole number.
        float u0 = l0.uv.x, u1 = l1.uv.x;
        float v0 = l0.uv.y - std::floor(l0.uv.y), v1 = v0 + 1.0f;
        float lo = std::min(u0, u1), hi = std::max(u0, u1);
        std::vector<float> cuts{0.0f};
        // A texture squeezed to thousands of repeats in one segment is drawn stretched instead.
        if (hi - lo > static_cast<float>(limits::kMaxRepeatsPerSegment)) {
            lo = hi;
            u1 = u0 + 1.0f;
        }
        if (hi > lo)
            for (float k = std::floor(lo) + 1.0f; k < hi; k += 1.0f)
                cuts.push_back((k - u0) / (u1 - u0));
        cuts.push_back(1.0f);
        std::sort(cuts.begin(), cuts.end());
        for (size_t k = 0; k + 1 < cuts.size(); ++k) {
            float fa = cuts[k], fb = cuts[k + 1];
            float ua = u0 + (u1 - u0) * fa, ub = u0 + (u1 - u0) * fb;
            float base = std::floor(std::min(ua, ub) + 1e-5f);
            ua -= base;
            ub -= base;
            quad(verts, mix(l0, l1, fa, ua, v0), mix(l0, l1, fb, ub, v0), mix(r0, r1, fb, ub, v1),
                 mix(r0, r1, fa, ua, v1));
        }
    }
    triangles(verts, cam, w, h, tex.get());
}

bool SceneDrawer::hidesBackground(const Camera& cam, float w, float h) {
    cover_.begin();
    for (const Item& it : items_)
        if (!cover_.offer(*it.r, textures_, cam, w, h)) break;
    return cover_.covered(static_cast<int>(w), static_cast<int>(h));
}

void SceneDrawer::draw(Engine& engine, int width, int height) {
    SDL_Renderer* r = textures_.renderer();
    textures_.beginFrame();
    drawn_ = 0;
    frameVertices_ = 0;
    Camera* cam = mainCamera(engine);
    core::Color bg = cam ? cam->backgroundColor : core::Color{0, 0, 0};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, channelByte(bg.r), channelByte(bg.g), channelByte(bg.b), 255);
    if (!cam || width <= 0 || height <= 0) {
        SDL_RenderClear(r);
        return;
    }
    cam->setAspect(static_cast<float>(width) / static_cast<float>(height));

    items_.clear();
    for (Scene* s : {&engine.scene(), &engine.persistent()}) {
        for (auto& e : s->entities()) {
            if (!e->alive() || !e->activeInHierarchy()) continue;
            e->forEachComponent<Renderer>([&](Renderer& rend) {
                if (!rend.visible()) return;
                if (auto* sp = dynamic_cast<SpriteRenderer*>(&rend)) {
                    if (!sp->sprite) return;
                    const auto& entry = textures_.get(*sp->sprite);
                    if (!entry.texture) return;
                    if (!sp->sprite->file.empty())
                        sp->setNaturalSize({entry.width / SpriteRenderer::kPixelsPerUnit,
                                            entry.height / SpriteRenderer::kPixelsPerUnit});
                }
                if (!cam->sees(rend.bounds())) return;
                const float z = e->transform().position().z;
                items_.push_back({&rend, std::isnan(z) ? 0.0f : z, items_.size()}); // sorted by it below
            });
        }
    }
    // In scene order where order and depth agree, as a stable sort would leave them; std::sort
    // with the index as the last key needs no buffer of its own.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
        if (a.z != b.z) return a.z > b.z;
        return a.index < b.index;
    });
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    if (!hidesBackground(*cam, w, h)) SDL_RenderClear(r);
    // Plain triangles (trails, lines, dots) blend by their colours' alpha, as copies do.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    const double time = engine.time().time();
    for (const Item& it : items_) {
        if (auto* sp = dynamic_cast<SpriteRenderer*>(it.r))
            drawSprite(*sp, *cam, w, h);
        else if (auto* ln = dynamic_cast<LineRenderer*>(it.r))
            drawLine(*ln, *cam, w, h, time);
        else
            for (auto& x : extras_)
                if (x(*it.r, *this, *cam, w, h, time)) break;
        ++drawn_;
    }
}

} // namespace engine
