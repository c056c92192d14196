#include "gadgets/door.h"

#include "core/numeric.h"
#include "engine/entity.h"

namespace gadgets {

void Door::open() {
    _startPosition = entity().transform().position();
    lerping = true;
    if (bordl) bordl->color = kOpen;
    if (bordr) bordr->color = kOpen;
}

void Door::frame(float dt) {
    if (!lerping) return;
    T += dt * 5.0f;
    const engine::Transform& tr = entity().transform();
    const core::Vec2 r = tr.right();
    const float w = tr.lossyScale().x;
    const float L = (s + kSlide) * core::clamp01(T);
    if (d) d->transform().setPosition(_startPosition + core::Vec3{r.x * w * L, r.y * w * L, 0.0f});
    if (T >= 1.0f) {
        lerping = false;
        T = 0.0f;
    }
}

} // namespace gadgets
