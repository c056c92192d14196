#include "menus/hint_zone.h"

#include "climb/layers.h"
#include "core/log.h"
#include "engine/anim/animator.h"
#include "engine/entity.h"
#include "engine/physics/collider.h"
#include "menus/hint_placement.h"

namespace lc {

void HintZone::onTriggerEnter(engine::Collider& other) {
    if (other.entity().layer() != climb::kBallLayer) return;
    if (anim) {
        anim->setInteger("Select", select_);
    } else {
        if (needsAnimator_) return;
        if (ui)
            core::log::warning("Hint zone " + entity().name() +
                               " has no hint animator; its display shows as it is");
    }
    if (ui) {
        ui->setActive(true);
        showing_ = true;
        ball_ = &other.entity();
        keepClearOf(engine(), *ui, gadgets, ball_.get());
    }
}

void HintZone::frame(float /*dt*/) {
    if (showing_ && ui && ui->activeSelf()) keepClearOf(engine(), *ui, gadgets, ball_.get());
}

void HintZone::onTriggerExit(engine::Collider& other) {
    if (other.entity().layer() != climb::kBallLayer) return;
    showing_ = false;
    if (ui) ui->setActive(false);
}

} // namespace lc
