// A player's hands: every change of the bot's decision reaches the key a reaction time later, drawn
// per change from the hands' own seeded source; a press lasts at least a tap; none for the exact bot.
// And the bot's decisions made for such hands: a throw from a spinner is pressed a reaction early.
#include "climbbot/hands.h"
#include "climbbot/policy.h"
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace climbbot {
namespace {

constexpr float kHandsFrame = 1.0f / 60.0f;

// The key over `frames` frames for decisions that hold from `from` until `to` (exclusive).
std::vector<bool> keyFor(Hands& h, long long from, long long to, long long frames) {
    std::vector<bool> key;
    for (long long f = 0; f < frames; ++f)
        key.push_back(h.pass(f >= from && f < to, f));
    return key;
}

// First and one past the last frame the key is held, or -1.
std::pair<long long, long long> heldSpan(const std::vector<bool>& key) {
    long long first = -1, last = -1;
    for (size_t f = 0; f < key.size(); ++f)
        if (key[f]) {
            if (first < 0) first = static_cast<long long>(f);
            last = static_cast<long long>(f) + 1;
        }
    return {first, last};
}

TEST(Hands, EveryChangeLandsAReactionLater) {
    struct Case {
        const char* what;
        Reaction reaction;
        long long from, to;          // the decision holds over these frames
        long long pressed, released; // the key is held over these
    };
    const Case cases[] = {
        {"the exact bot presses in the frame it decides", {}, 10, 20, 10, 20},
        {"a fifth of a second is twelve frames", {0.2f, 0.0f, 0.1f}, 10, 20, 22, 32},
        {"a press decided off at once still lasts a tap", {0.2f, 0.0f, 0.1f}, 10, 11, 22, 28},
        {"a release never lands before its press", {0.25f, 0.0f, 0.0f}, 10, 30, 25, 45},
    };
    for (const Case& c : cases) {
        Hands h(c.reaction, 7);
        const auto [pressed, released] = heldSpan(keyFor(h, c.from, c.to, 80));
        EXPECT_EQ(pressed, c.pressed) << c.what;
        EXPECT_EQ(released, c.released) << c.what;
    }
}

// The delay of every press of taps decided every `every` frames, `taps` of them.
std::vector<long long> pressDelays(const Reaction& reaction, std::uint64_t seed, int taps, int every = 40) {
    Hands h(reaction, seed);
    std::vector<long long> delays;
    bool was = false;
    long long decided = 0;
    for (long long f = 0; f < static_cast<long long>(every) * taps; ++f) {
        const bool hold = f % every < 3;
        if (hold && f % every == 0) decided = f;
        const bool key = h.pass(hold, f);
        if (key && !was) delays.push_back(f - decided);
        was = key;
    }
    return delays;
}

TEST(Hands, DrawsItsDelaysFromItsOwnSeed) {
    // Taps every 40 frames; with three frames either side, each press lands 9 to 15 frames on.
    auto presses = [](std::uint64_t seed) {
        Hands h(Reaction{0.2f, 0.05f, 0.1f}, seed);
        std::vector<long long> delays;
        bool was = false;
        long long decided = 0;
        for (long long f = 0; f < 40 * 50; ++f) {
            const bool hold = f % 40 < 3;
            if (hold && f % 40 == 0) decided = f;
            const bool key = h.pass(hold, f);
            if (key && !was) delays.push_back(f - decided);
            was = key;
        }
        return delays;
    };
    const std::vector<long long> a = presses(3), b = presses(3), c = presses(4);
    ASSERT_EQ(a.size(), 50u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    long long least = 99, most = 0;
    for (long long d : a) {
        least = std::min(least, d);
        most = std::max(most, d);
    }
    EXPECT_GE(least, 9);
    EXPECT_LE(most, 15);
    EXPECT_LT(least, most) << "the delay varies from press to press";
}

TEST(Hands, APersonsHandsReactWithTheSpreadOfSimpleReactionTimes) {
    // Two thousand taps, far enough apart that no press waits for the one before it.
    const Reaction person = Reaction::player();
    const std::vector<long long> d = pressDelays(person, 11, 2000, 60);
    ASSERT_EQ(d.size(), 2000u);
    double sum = 0, squares = 0;
    int slow = 0, fast = 0;
    for (long long f : d) {
        const double s = static_cast<double>(f) / 60.0;
        sum += s;
        squares += s * s;
        slow += s >= 0.35;
        fast += s < 0.12;
    }
    const double mean = sum / 2000.0, sd = std::sqrt(squares / 2000.0 - mean * mean);
    EXPECT_NEAR(mean, 0.235, 0.01) << "the mean of simple reactions to a light";
    EXPECT_NEAR(sd, person.spread(), 0.01) << "a few frames either way, not one";
    // Skewed as reaction times are: a tail of slow presses, hardly any very quick ones.
    EXPECT_GT(slow, 20);
    EXPECT_LT(fast, 10);
    std::vector<long long> sorted = d;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_NEAR(sorted[1000] / 60.0, person.expected(), 1.0 / 60.0) << "the bot leads by its median";
    // The draws are the hands' own: another seed, other delays.
    EXPECT_NE(d, pressDelays(person, 12, 2000, 60));
}

TEST(Hands, ANewRunForgetsWhatWasComing) {
    Hands h({0.2f, 0.0f, 0.1f}, 1);
    for (long long f = 0; f < 5; ++f)
        EXPECT_FALSE(h.pass(true, f));
    h.reset();
    for (long long f = 5; f < 40; ++f)
        EXPECT_FALSE(h.pass(false, f)) << "frame " << f;
}

// A thruster at (0, 1) turning at 90 degrees a second from 90 degrees off, under the still catcher
// at (0, 9): the frame the bot decides to throw, and the angle then.
struct Throw {
    int frame = -1;
    float angle = 0.0f;
};
float spinnerAngle(int frame) {
    const float a = 90.0f + 90.0f * kHandsFrame * static_cast<float>(frame);
    return a > 180.0f ? a - 360.0f : a;
}

TEST(Hands, ASpinnerIsPressedAReactionEarly) {
    PolicyRules rules;
    rules.lead = 0.2f;
    Policy p(rules);
    Hands h({0.2f, 0.0f, 0.1f}, 1);
    int decided = -1, landed = -1;
    for (int f = 0; f < 400 && landed < 0; ++f) {
        const bool hold = p.decide(test::shaft(spinnerAngle(f), 90.0f), kHandsFrame);
        if (hold && decided < 0) decided = f;
        if (h.pass(hold, f)) landed = f;
    }
    ASSERT_GE(decided, 0);
    // Decided while still 18 degrees short of straight up (90 degrees a second for 0.2 s) ...
    EXPECT_NEAR(spinnerAngle(decided), -18.0f, 8.0f);
    // ... so that the press lands pointing at the catcher.
    EXPECT_EQ(landed, decided + 12);
    EXPECT_LT(std::fabs(spinnerAngle(landed)), 8.0f) << "landed pointing " << spinnerAngle(landed);
}

TEST(Hands, ASpinnerIsPressedForTheMiddleOfItsWindowWhenThePressesSpread) {
    // The first frame the bot decides to throw, and the angle its throw would leave at, for hands
    // whose presses land all at once or spread over three frames either side.
    auto decide = [](float spread) {
        PolicyRules rules;
        rules.lead = 0.2f;
        rules.spread = spread;
        Policy p(rules);
        for (int f = 0; f < 400; ++f)
            if (p.decide(test::shaft(spinnerAngle(f), 90.0f), kHandsFrame)) return f;
        return -1;
    };
    const int edge = decide(0.0f), middle = decide(0.025f);
    ASSERT_GE(edge, 0);
    EXPECT_GT(middle, edge);
    // Pressed that late, a press landing 1.5 frames early or late still points at the catcher.
    for (const float off : {-1.5f, 1.5f})
        EXPECT_LT(std::fabs(spinnerAngle(middle + 12) + off * 1.5f), 5.0f);
}

} // namespace
} // namespace climbbot
