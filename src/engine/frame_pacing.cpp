#include "engine/frame_pacing.h"

#include <algorithm>

namespace engine {

namespace {
int target = FramePacing::kPlatformDefault;
int vsync = 0;
} // namespace

void FramePacing::setTargetFrameRate(int fps) {
    target = fps;
}

int FramePacing::targetFrameRate() {
    return target;
}

void FramePacing::setVSyncCount(int count) {
    vsync = std::clamp(count, 0, 4);
}

int FramePacing::vSyncCount() {
    return vsync;
}

double FramePacing::frameSeconds(int displayRefreshRate) {
    const int display = displayRefreshRate > 0 ? displayRefreshRate : kFallbackRate;
    if (vsync > 0) return static_cast<double>(vsync) / display;
    const int fps = target >= 1 ? std::min(target, kMaxRate) : display;
    return 1.0 / fps;
}

void FramePacing::reset() {
    target = kPlatformDefault;
    vsync = 0;
}

} // namespace engine
