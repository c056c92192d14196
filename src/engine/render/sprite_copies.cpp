#include "engine/render/sprite_copies.h"

#include "engine/entity.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

bool spriteCopies(const SpriteRenderer& s, const Camera& cam, const TextureCache::Entry& picture,
                  std::vector<SpriteCopy>& out) {
    out.clear();
    auto upright = [](float degrees) {
        const float r = std::fmod(std::fabs(degrees), 360.0f);
        return r < 1e-3f || r > 360.0f - 1e-3f;
    };
    const Transform& t = s.entity().transform();
    if (!upright(t.rotation()) || !upright(cam.entity().transform().rotation())) return false;
    if (!picture.texture || picture.width <= 0 || picture.height <= 0) return false;
    const core::Vec2 half = s.drawnSize() * 0.5f;
    const float W = static_cast<float>(picture.width), H = static_cast<float>(picture.height);
    // A cell of the sprite from (x0, y0) to (x1, y1) in its own space, showing the fraction fx
    // of the picture's width from its left and fy of its height from its bottom (the tiled
    // mode's cut cells), as the triangles would.
    auto cell = [&](float x0, float y0, float x1, float y1, float fx, float fy) {
        const int pw = std::max(1, static_cast<int>(std::lround(fx * W)));
        const int ph = std::max(1, static_cast<int>(std::lround(fy * H)));
        const Texels part{s.flipX ? picture.width - pw : 0, s.flipY ? 0 : picture.height - ph, pw, ph};
        out.push_back({part, t.transformPoint({x0, y1}), t.transformPoint({x1, y0})});
    };
    if (s.drawMode == DrawMode::Simple) {
        cell(-half.x, -half.y, half.x, half.y, 1.0f, 1.0f);
        return true;
    }
    const core::Vec2 size = s.tileSize();
    if (size.x <= 0.0f || size.y <= 0.0f) return true;
    for (float y0 = -half.y; y0 < half.y - 1e-5f; y0 += size.y) {
        const float y1 = std::min(y0 + size.y, half.y);
        for (float x0 = -half.x; x0 < half.x - 1e-5f; x0 += size.x) {
            const float x1 = std::min(x0 + size.x, half.x);
            cell(x0, y0, x1, y1, (x1 - x0) / size.x, (y1 - y0) / size.y);
        }
    }
    return true;
}

std::optional<Placement> placeCopy(core::Vec2 topLeft, core::Vec2 bottomRight, bool flipX, bool flipY,
                                   const Camera& cam, float w, float h) {
    core::Vec2 a = cam.worldToScreen({topLeft.x, topLeft.y, 0.0f}, w, h);
    core::Vec2 b = cam.worldToScreen({bottomRight.x, bottomRight.y, 0.0f}, w, h);
    // A copy reaching absurdly far off screen (or not a number) is left out, as such triangles are:
    // its pixel rectangle would not fit the integers it is drawn with.
    constexpr float kFar = 1 << 24;
    for (float v : {a.x, a.y, b.x, b.y})
        if (!(std::fabs(v) < kFar)) return std::nullopt;
    if (a.x > b.x) {
        std::swap(a.x, b.x);
        flipX = !flipX;
    }
    if (a.y > b.y) {
        std::swap(a.y, b.y);
        flipY = !flipY;
    }
    const int x0 = static_cast<int>(std::lround(a.x)), x1 = static_cast<int>(std::lround(b.x));
    const int y0 = static_cast<int>(std::lround(a.y)), y1 = static_cast<int>(std::lround(b.y));
    if (x1 <= x0 || y1 <= y0 || x1 < 0 || y1 < 0 || x0 > static_cast<int>(w) || y0 > static_cast<int>(h))
        return std::nullopt;
    return Placement{{x0, y0, x1 - x0, y1 - y0}, flipX, flipY};
}

} // namespace engine
