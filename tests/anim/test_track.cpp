#include "engine/anim/anim_state.h"
#include "engine/anim/track.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

AnimTrack track(AnimCurve curve) {
    AnimTrack t;
    t.property = AnimProperty::Position;
    t.curve = curve;
    t.keys = {{1.0f, {0, 10, 0, 0}, nullptr}, {3.0f, {4, 20, 0, 0}, nullptr}};
    return t;
}

} // namespace

TEST(Keyframes, ATrackHoldsItsEndsAndMovesBetweenItsKeys) {
    struct Case {
        AnimCurve curve;
        float time;
        float x, y;
    };
    const Case cases[] = {
        {AnimCurve::Linear, 0.0f, 0, 10}, // before the first key: the first value
        {AnimCurve::Linear, 1.0f, 0, 10}, // on the first key
        {AnimCurve::Linear, 2.0f, 2, 15}, // half way
        {AnimCurve::Linear, 2.5f, 3, 17.5f},
        {AnimCurve::Linear, 3.0f, 4, 20},            // on the last key
        {AnimCurve::Linear, 9.0f, 4, 20},            // after it: the last value
        {AnimCurve::Smooth, 1.5f, 0.625f, 11.5625f}, // smooth step of a quarter: 0.15625
        {AnimCurve::Smooth, 2.0f, 2, 15},            // smooth and linear meet half way
        {AnimCurve::Step, 2.9f, 0, 10},              // a step holds until the next key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "curve " << static_cast<int>(c.curve) << " at " << c.time);
        AnimValue v = track(c.curve).sample(c.time);
        EXPECT_NEAR(v[0], c.x, 1e-4f);
        EXPECT_NEAR(v[1], c.y, 1e-4f);
    }
}

TEST(Keyframes, ASpriteTrackSwapsPicturesAtItsKeys) {
    auto a = std::make_shared<Sprite>(Sprite{"a", {}});
    auto b = std::make_shared<Sprite>(Sprite{"b", {}});
    AnimTrack t;
    t.property = AnimProperty::Sprite;
    t.keys = {{0.0f, {}, a}, {0.5f, {}, b}};
    EXPECT_EQ(t.sampleSprite(0.49f), a);
    EXPECT_EQ(t.sampleSprite(0.5f), b);
    EXPECT_EQ(t.sampleSprite(7.0f), b);
}

TEST(Keyframes, ALoopingStateWrapsItsTimeAndAnOtherHoldsAtItsEnd) {
    AnimState s;
    s.tracks = {track(AnimCurve::Linear)};
    s.time = 4.0;
    EXPECT_FLOAT_EQ(s.length(), 3.0f);
    EXPECT_FLOAT_EQ(s.sampleTime(), 3.0f);
    EXPECT_TRUE(s.finished(1.0f));
    s.loop = true;
    EXPECT_FLOAT_EQ(s.sampleTime(), 1.0f);
    EXPECT_FALSE(s.finished(1.0f));
    s.setNormalizedTime(0.5f);
    EXPECT_DOUBLE_EQ(s.time, 1.5);
    EXPECT_FLOAT_EQ(s.normalizedTime(), 0.5f);
}
