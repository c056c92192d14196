#include "menus/animation_stand_in.h"

#include "engine/entity.h"
#include "engine/ui/controls.h"

#include <cmath>
#include <numbers>

namespace lc {

void AnimationStandIn::frame(float dt) {
    if (period <= 0.0f) return;
    phase_ = std::fmod(phase_ + dt * speed / period, 1.0f);
    if (phase_ < 0.0f) phase_ += 1.0f;
    if (auto* image = entity().getComponent<engine::Image>())
        image->color.a = 0.55f + 0.45f * std::sin(phase_ * 2.0f * std::numbers::pi_v<float>);
    if (auto* text = entity().getComponentInChildren<engine::Text>()) {
        const int dots = 1 + static_cast<int>(phase_ * 3.0f);
        text->text = "Loading" + std::string(static_cast<size_t>(dots), '.');
    }
}

} // namespace lc
