#pragma once
// How fast the window shows frames: a target frame rate (30, 60, ... or -1 for the platform's
// default, the display's refresh rate) and a vertical-sync count (0 = off, paced by the target;
// 1 = every display refresh, 2 = every second one). One setting per process, like the device's;
// the game sets it through its device services and the window follows it from the next frame.

namespace engine {

class FramePacing {
public:
    static constexpr int kPlatformDefault = -1;
    static constexpr int kFallbackRate = 60; // when the display does not say its rate
    static constexpr int kMaxRate = 240;

    static void setTargetFrameRate(int fps);
    static int targetFrameRate();
    static void setVSyncCount(int count); // clamped to 0..4
    static int vSyncCount();

    // Seconds one frame should take: with vertical sync, count refreshes of the display; without,
    // the target (the display's rate for the platform default; anything else below 1 counts as
    // the default, above 240 as 240).
    static double frameSeconds(int displayRefreshRate);
    // Back to -1 and vertical sync off.
    static void reset();
};

} // namespace engine
