#include "core/log.h"
#include "engine/audio/mixer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using engine::AudioMixer;

TEST(Mixer, ExposedLevelsAreDecibelsThatScaleTheirGroups) {
    struct Case {
        float set;
        float stored;
        float gain;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f},
        {-8.0f, -8.0f, 0.398107f}, // the first-run level
        {-20.0f, -20.0f, 0.1f},
        {6.0f, 6.0f, 1.995262f},
        {-80.0f, -80.0f, 0.0f},                                  // silence
        {-200.0f, -80.0f, 0.0f},                                 // clamped to silence
        {-std::numeric_limits<float>::infinity(), -80.0f, 0.0f}, // a muted slider's log
        {std::numeric_limits<float>::quiet_NaN(), -80.0f, 0.0f}, // never a loud surprise
        {40.0f, 20.0f, 10.0f},
    };
    for (const char* name : {"Musics", "Sounds"})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << name << " " << c.set);
            AudioMixer mixer;
            ASSERT_TRUE(mixer.setFloat(name, c.set));
            float out = 123.0f;
            ASSERT_TRUE(mixer.getFloat(name, out));
            EXPECT_FLOAT_EQ(out, c.stored);
            EXPECT_NEAR(mixer.gain(name), c.gain, 1e-5f);
        }
}

TEST(Mixer, TheTwoGroupsAreIndependentAndAnUnknownParameterIsRefused) {
    AudioMixer mixer;
    mixer.setFloat("Musics", -20.0f);
    EXPECT_NEAR(mixer.gain("Sounds"), 1.0f, 1e-6f);
    core::LogCapture log;
    EXPECT_FALSE(mixer.setFloat("Music", -3.0f));
    EXPECT_TRUE(log.contains(core::LogLevel::Warning, "'Music'"));
    float out = 7.0f;
    EXPECT_FALSE(mixer.getFloat("Music", out));
    EXPECT_EQ(out, 7.0f);
}
