#include "climb/background.h"

#include "engine/entity.h"

#include <utility>

namespace climb {

void Background::frame(float) {
    if (!mainCamera || !Centre) return;
    const core::Vec3 cam = mainCamera->transform().position();
    const core::Vec3 centre = Centre->transform().position();
    magnit = {cam.x - centre.x, cam.y - centre.y};
    const auto s = static_cast<float>(decal);
    // One vertical and one horizontal leapfrog at most: a farther jump is caught up next frames.
    if (magnit.y > s) {
        direction = 0;
        Replace(0);
    } else if (magnit.y < -s) {
        direction = 1;
        Replace(1);
    }
    if (magnit.x > s) {
        direction = 2;
        Replace(2);
    } else if (magnit.x < -s) {
        direction = 3;
        Replace(3);
    }
}

void Background::Replace(std::int32_t dir) {
    const auto s = static_cast<float>(decal);
    // The lists trade places (each stays its own copy of references) without copying one.
    switch (dir) {
    case 0: {
        Displace(down, {0, 6 * s});
        std::swap(down, horizontal);
        std::swap(horizontal, up);
        if (Centre) Centre->transform().translate({0, 2 * s, 0});
        break;
    }
    case 1: {
        Displace(up, {0, -6 * s});
        std::swap(up, horizontal);
        std::swap(horizontal, down);
        if (Centre) Centre->transform().translate({0, -2 * s, 0});
        break;
    }
    case 2: {
        Displace(left, {6 * s, 0});
        std::swap(left, vertical);
        std::swap(vertical, right);
        if (Centre) Centre->transform().translate({2 * s, 0, 0});
        break;
    }
    case 3: {
        Displace(right, {-6 * s, 0});
        std::swap(right, vertical);
        std::swap(vertical, left);
        if (Centre) Centre->transform().translate({-2 * s, 0, 0});
        break;
    }
    default:
        break;
    }
}

void Background::Displace(const Tiles& range, core::Vec2 dis) {
    for (const auto& tile : range)
        if (tile) tile->transform().translate({dis.x, dis.y, 0});
}

} // namespace climb
