#include "proofsearch/overview.h"

#include "engine/effects/trail_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/frame_painter.h"

#include <cmath>

namespace proof {

namespace {
constexpr float kHalfWidth = 6.0f; // the stage's 10 units, its walls and a margin
constexpr float kMargin = 2.0f;    // below the base and above the goal
constexpr int kPixelsWide = 480;
} // namespace

void keepWholePath(Trial& trial) {
    for (auto& e : trial.engine().scene().entities())
        if (auto* trail = e->getComponent<engine::TrailRenderer>()) {
            trail->time = 600.0f;
            trail->startWidth = trail->endWidth = 0.12f;
        }
}

bool writeOverview(Trial& trial, const std::filesystem::path& file, std::string& error) {
    const float bottom = -kMargin;
    const float top = trial.goalHeight() + kMargin;
    engine::Camera* cam = nullptr;
    for (auto& e : trial.engine().scene().entities())
        if (auto* c = e->getComponent<engine::Camera>(); c && c->isActiveAndEnabled()) cam = c;
    if (!cam) {
        error = "the scene has no camera";
        return false;
    }
    cam->entity().transform().setPosition({0.0f, (bottom + top) * 0.5f, -2.5f});
    cam->entity().transform().setRotation(0.0f);
    cam->orthographicSize = (top - bottom) * 0.5f;
    cam->resetCullingMatrix();
    const int high = static_cast<int>(std::lround(kPixelsWide * (top - bottom) / (2.0f * kHalfWidth)));
    return engine::writeScreenshot(trial.engine(), file, kPixelsWide, high, error);
}

} // namespace proof
