#include "climb/cameracode.h"

#include "core/numeric.h"
#include "engine/entity.h"
#include "engine/render/matrix.h"

namespace climb {

void Cameracode::start() {
    if (dad && !dad->children().empty()) cam = dad->children().front()->getComponent<engine::Camera>();
}

void Cameracode::frame(float dt) {
    if (self && dad) {
        const core::Vec3 p = self->transform().position();
        const core::Vec3 c = dad->transform().position();
        const core::Vec3 gap = p - c;
        if (gap.x * gap.x + gap.y * gap.y + gap.z * gap.z >= 1e-10f) {
            const core::Vec3 target = p + core::Vec3{0, 3, 0} + decalcam + decalcam2;
            const float t = core::clamp01(3.0f * dt);
            dad->transform().setPosition(c + (target - c) * t);
            const float d = (dad->transform().position() - p).length();
            const float s = core::clamp01(d / 4.5f);
            if (cam) cam->orthographicSize = basesizecam + (11.0f + sizeplus + sizeplus2 - basesizecam) * s;
        }
    }
    const float u = core::clamp01(dt);
    sizeplus += (sizecam - sizeplus) * u;
    sizeplus2 += (sizecam2 - sizeplus2) * u;
}

void Culling::start() {
    cam = entity().getComponent<engine::Camera>();
}

void Culling::frame(float /*dt*/) {
    if (!cam) return;
    cam->setCullingMatrix(engine::Mat4::ortho(-18, 18, -15, 20, 0.001f, 5) * cam->worldToCameraMatrix());
}

void Culling::onDisable() {
    if (cam) cam->resetCullingMatrix();
}

} // namespace climb
