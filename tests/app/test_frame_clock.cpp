#include "app/frame_clock.h"

#include <cmath>
#include <gtest/gtest.h>

using app::FrameClock;

namespace {
constexpr double kFrame = FrameClock::kFrameSeconds;

// Frames the clock gives for each of `pictures` pictures `seconds` apart, jittered by `jitter`
// seconds alternately early and late; the counts seen, and the total.
struct Seen {
    int fewest = 1000, most = 0;
    long long total = 0;
};
Seen play(double seconds, int pictures, double jitter = 0.0) {
    FrameClock clock;
    Seen s;
    for (int i = 0; i < pictures; ++i) {
        const int n = clock.advance(seconds + (i % 2 ? jitter : -jitter));
        s.fewest = std::min(s.fewest, n);
        s.most = std::max(s.most, n);
        s.total += n;
    }
    return s;
}
} // namespace

TEST(FrameClock, EveryDisplayRateGetsSixtyGameFramesASecond) {
    struct Case {
        const char* name;
        double seconds, jitter;
        int fewest, most;
    } cases[] = {
        {"60 Hz", 1.0 / 60, 0.0, 1, 1},
        {"60 Hz, 3 ms of jitter", 1.0 / 60, 0.003, 1, 1},
        {"59.94 Hz", 1.0 / 59.94, 0.0, 1, 2},
        {"30 frames a second", 1.0 / 30, 0.002, 2, 2},
        {"120 Hz", 1.0 / 120, 0.0005, 0, 1},
        {"144 Hz", 1.0 / 144, 0.0, 0, 1},
        {"24 frames a second", 1.0 / 24, 0.0, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int pictures = static_cast<int>(std::lround(60.0 / c.seconds)); // a minute
        const Seen s = play(c.seconds, pictures, c.jitter);
        EXPECT_EQ(s.fewest, c.fewest);
        EXPECT_EQ(s.most, c.most);
        // A minute of pictures is a minute of game, give or take a frame.
        EXPECT_NEAR(static_cast<double>(s.total), 60.0 * 60.0 * (pictures * c.seconds) / 60.0, 1.0);
    }
}

TEST(FrameClock, AStallRunsAtMostItsCapAndNoTimeIsNoFrame) {
    FrameClock clock;
    EXPECT_EQ(clock.advance(5.0), FrameClock::kMaxFrames);
    EXPECT_EQ(clock.advance(kFrame), 1) << "the stall is not paid back afterwards";
    EXPECT_EQ(clock.advance(0.0), 0);
    EXPECT_EQ(clock.advance(-1.0), 0);
    EXPECT_EQ(clock.advance(std::nan("")), 0);
    EXPECT_EQ(clock.advance(kFrame), 1);
}

TEST(FrameClock, SaysHowLongUntilThePictureThatGetsTheNextFrame) {
    FrameClock clock;
    EXPECT_NEAR(clock.secondsToNext(), 0.75 * kFrame, 1e-9);
    EXPECT_EQ(clock.advance(0.25 * kFrame), 0);
    EXPECT_NEAR(clock.secondsToNext(), 0.5 * kFrame, 1e-9);
    EXPECT_EQ(clock.advance(clock.secondsToNext()), 1) << "waiting that long gets the frame";
    // That frame came a quarter early, so the next is a whole frame away.
    EXPECT_NEAR(clock.secondsToNext(), kFrame, 1e-9);
    EXPECT_EQ(clock.advance(0.9 * kFrame), 0);
    EXPECT_NEAR(clock.secondsToNext(), 0.1 * kFrame, 1e-9);
    EXPECT_EQ(clock.advance(5.0), FrameClock::kMaxFrames);
    EXPECT_GE(clock.secondsToNext(), 0.0);
}
