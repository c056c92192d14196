#include "climb/cameracode.h"

#include "core/log.h"
#include "core/numeric.h"
#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/render/matrix.h"
#include "state/comforts.h"

namespace climb {

void Cameracode::start() {
    comforts_ = engine().services().find<lc::Comforts>();
    if (dad && !dad->children().empty()) cam = dad->children().front()->getComponent<engine::Camera>();
}

void Cameracode::frame(float dt) {
    if (self && dad) {
        const core::Vec3 p = self->transform().position();
        const core::Vec3 c = dad->transform().position();
        const core::Vec3 gap = p - c;
        if (gap.x * gap.x + gap.y * gap.y + gap.z * gap.z >= 1e-10f) {
            const core::Vec3 target = p + core::Vec3{0, 3, 0} + decalcam + decalcam2;
            // Players who asked for less motion get a slower, softer follow.
            const float easing = comforts_ ? comforts_->cameraEasing() : lc::Comforts::kCamera;
            const float t = core::clamp01(easing * dt);
            dad->transform().setPosition(c + (target - c) * t);
            const float d = (dad->transform().position() - p).length();
            const float s = core::clamp01(d / 4.5f);
            if (cam) cam->orthographicSize = basesizecam + (11.0f + sizeplus + sizeplus2 - basesizecam) * s;
        }
    }
    const float u = core::clamp01(comforts_ && comforts_->reducedMotion ? 0.5f * dt : dt);
    sizeplus += (sizecam - sizeplus) * u;
    sizeplus2 += (sizecam2 - sizeplus2) * u;
}

void Culling::start() {
    cam = entity().getComponent<engine::Camera>();
    if (!cam) {
        core::log::warning("Culling: no camera on '" + entity().name() + "'; nothing is culled");
        return;
    }
    // The box reaches kFar units in front of the camera; the play plane (z = 0) must lie inside it.
    const float depth = -cam->entity().transform().position().z;
    if (depth <= kNear || depth >= kFar)
        core::log::warning(
            "Culling: the camera sits " + std::to_string(depth) +
            " units in front of the play plane; it must be between 0.001 and 5 or nothing is drawn");
}

void Culling::frame(float /*dt*/) {
    if (!cam) return;
    cam->setCullingMatrix(engine::Mat4::ortho(-18, 18, -15, 20, kNear, kFar) * cam->worldToCameraMatrix());
}

void Culling::onDisable() {
    if (cam) cam->resetCullingMatrix();
}

} // namespace climb
