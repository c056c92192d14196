#include "app/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace app {

int FrameClock::advance(double seconds) {
    if (!(seconds > 0.0)) return 0;
    owed_ = std::min(owed_ + seconds, kMaxFrames * kFrameSeconds);
    // A quarter of a frame early still counts as on time.
    const int n = std::clamp(static_cast<int>(std::floor(owed_ / kFrameSeconds + 0.25)), 0, kMaxFrames);
    owed_ -= n * kFrameSeconds;
    return n;
}

} // namespace app
