#include "app/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
// A quarter of a frame early still counts as on time.
constexpr double kEarly = 0.25;
} // namespace

int FrameClock::advance(double seconds) {
    if (!(seconds > 0.0)) return 0;
    owed_ = std::min(owed_ + seconds, kMaxFrames * kFrameSeconds);
    const int n = std::clamp(static_cast<int>(std::floor(owed_ / kFrameSeconds + kEarly)), 0, kMaxFrames);
    owed_ -= n * kFrameSeconds;
    return n;
}

double FrameClock::secondsToNext() const {
    return std::max(0.0, (1.0 - kEarly) * kFrameSeconds - owed_);
}

} // namespace app
