#include "gadgets/ondownscale.h"

#include "core/numeric.h"
#include "engine/entity.h"

namespace gadgets {

void Ondownscale::start() {
    content = entity().children().empty() ? nullptr : entity().children().front();
}

void Ondownscale::frame(float dt) {
    if (!pushed) return;
    T += dt * 7.0f * f;
    const float s = T * T * (3.0f - 2.0f * T);
    const float k = core::lerp(1.0f, 0.85f, s);
    entity().transform().setLocalScale({k, k, 1.0f});
    if (T > 1.0f || T < 0.0f) pushed = false;
}

void Ondownscale::OnPointerDown() {
    pushed = true;
    f = 1.0f;
}

void Ondownscale::OnPointerUp() {
    pushed = true;
    f = -1.0f;
}

} // namespace gadgets
