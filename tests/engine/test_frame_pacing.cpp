#include "engine/frame_pacing.h"

#include <gtest/gtest.h>

using engine::FramePacing;

TEST(FramePacing, TheWindowWaitsForTheTargetRateOrTheDisplay) {
    struct Case {
        int target;
        int vsync;
        int display;
        double seconds;
    };
    const Case cases[] = {
        {30, 0, 60, 1.0 / 30},    {60, 0, 144, 1.0 / 60},  // the target rules without vertical sync
        {-1, 0, 75, 1.0 / 75},                             // the platform default is the display's rate
        {-1, 0, 0, 1.0 / 60},                              // a display that does not say: 60
        {0, 0, 90, 1.0 / 90},     {-7, 0, 90, 1.0 / 90},   // nonsense counts as the default
        {1000, 0, 60, 1.0 / 240},                          // capped
        {30, 1, 60, 1.0 / 60},    {60, 2, 120, 2.0 / 120}, // vertical sync counts refreshes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.target << " fps, vsync " << c.vsync << ", display " << c.display);
        FramePacing::setTargetFrameRate(c.target);
        FramePacing::setVSyncCount(c.vsync);
        EXPECT_DOUBLE_EQ(FramePacing::frameSeconds(c.display), c.seconds);
    }
    FramePacing::reset();
    EXPECT_EQ(FramePacing::targetFrameRate(), -1);
    EXPECT_EQ(FramePacing::vSyncCount(), 0);
}
