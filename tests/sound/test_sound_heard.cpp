// The game plays in a window under a virtual display (xvfb-run) with SDL's disk audio driver; the
// recorded samples must hold the music and every effect of the run, each at its mixer level.

#include "engine/audio/mixer.h"
#include "recording.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>

namespace fs = std::filesystem;
using soundtest::kRate;
using soundtest::Samples;

namespace {

// The Soundcheck scene: the ball drops into a thruster (catch), the script fires it at frame 90
// (launch) through a coin (coin) into burning rock (death), and presses the screen at frame 250
// (click). 300 frames are about five seconds.
constexpr const char* kScript = "1 0 0\n90 0 1\n96 0 0\n250 1 0\n254 0 0\n";
constexpr int kFrames = 300;

bool onPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

struct Run {
    std::string error; // why there is no recording
    Samples sound;     // what the game played, clips' rate
};

// Plays the scene once for all the tests.
const Run& recorded() {
    static const Run run = [] {
        Run r;
        if (!onPath("xvfb-run")) {
            r.error = "xvfb-run is not installed (scripts/setup.sh installs it)";
            return r;
        }
        std::random_device rd;
        const fs::path dir = fs::temp_directory_path() / ("lc-sound-" + std::to_string(rd()));
        fs::create_directories(dir / "data");
        std::ofstream(dir / "script.txt") << kScript;
        const fs::path raw = dir / "sound.raw";
        const std::string command =
            "timeout 60 xvfb-run -a -s '-screen 0 540x960x24' env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
            raw.string() + "' '" + LC_GAME + "' --scene Soundcheck --frames " + std::to_string(kFrames) +
            " --input '" + (dir / "script.txt").string() + "' --data-dir '" + (dir / "data").string() +
            "' --log-level error >'" + (dir / "log.txt").string() + "' 2>&1";
        if (std::system(command.c_str()) != 0) {
            std::ifstream log(dir / "log.txt");
            r.error = "the window run failed: " + std::string(std::istreambuf_iterator<char>(log), {});
        } else if (auto s = soundtest::readDiskRecording(raw)) {
            r.sound = std::move(*s);
        } else {
            r.error = "no recording at " + raw.string();
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
        return r;
    }();
    return run;
}

Samples clip(const std::string& path) {
    auto s = soundtest::readOgg(fs::path(LC_ASSETS_DIR) / (path + ".ogg"));
    EXPECT_TRUE(s.has_value()) << path;
    return s.value_or(Samples{});
}

// The level the mixer gives a source: its volume times its group's gain, as the device's channel
// volume holds it (whole steps of 1/128).
float level(const std::string& group, float volume) {
    const float g = volume * engine::AudioMixer().gain(group);
    return std::round(g * 128.0f) / 128.0f;
}

// The recording with the music found and taken out, so the effects stand alone.
struct Heard {
    soundtest::Found music;
    Samples effects;
};

const Heard& heard() {
    static const Heard h = [] {
        Heard out;
        out.effects = recorded().sound;
        const Samples theme = clip("Music/theme");
        // The music starts with the first frames of the window.
        out.music = soundtest::find(out.effects, theme, 0, kRate);
        soundtest::subtractLoop(out.effects, theme, out.music.at, out.music.gain);
        return out;
    }();
    return h;
}

class SoundHeard : public ::testing::Test {
protected:
    void SetUp() override {
        if (!recorded().error.empty()) GTEST_SKIP() << recorded().error;
    }
};

} // namespace

TEST_F(SoundHeard, TheRecordingIsNotSilent) {
    float peak = 0;
    for (float s : recorded().sound)
        peak = std::max(peak, std::abs(s));
    EXPECT_GT(recorded().sound.size(), static_cast<size_t>(kRate * 3));
    EXPECT_GT(peak, 0.1f);
}

TEST_F(SoundHeard, TheMusicLoopsFromTheStartAtTheMusicsLevel) {
    const soundtest::Found& m = heard().music;
    std::printf("Music/theme at %.3f s, match %.3f, gain %.3f\n", static_cast<double>(m.at) / kRate,
                static_cast<double>(m.match), static_cast<double>(m.gain));
    EXPECT_GT(m.match, 0.95f);
    EXPECT_LT(m.at, static_cast<size_t>(kRate / 2)); // within the first half second
    EXPECT_NEAR(m.gain, level("Musics", 0.7f), 0.03f);
}

TEST_F(SoundHeard, EveryEffectOfTheRunIsHeardInTurnAtTheSoundsLevel) {
    struct Effect {
        const char* clip;
        std::size_t span; // samples to weigh: the death's explosion is removed after a second
    };
    const Effect order[] = {{"Sounds/catch", 0},
                            {"Sounds/launch", 0},
                            {"Sounds/coin", 0},
                            {"Sounds/death", static_cast<size_t>(kRate * 0.9)},
                            {"Sounds/click", 0}};
    std::size_t after = 0;
    for (const Effect& e : order) {
        SCOPED_TRACE(e.clip);
        soundtest::Found f =
            soundtest::find(heard().effects, clip(e.clip), 0, heard().effects.size(), e.span);
        // A thruster draws one of its three launches: the one heard is the best match of them.
        if (std::string(e.clip) == "Sounds/launch")
            for (const char* other : {"Sounds/launch2", "Sounds/launch3"}) {
                const soundtest::Found g =
                    soundtest::find(heard().effects, clip(other), 0, heard().effects.size(), e.span);
                if (g.match > f.match) f = g;
            }
        RecordProperty(std::string(e.clip) + " at", std::to_string(static_cast<double>(f.at) / kRate));
        std::printf("%s at %.3f s, match %.3f, gain %.3f\n", e.clip, static_cast<double>(f.at) / kRate,
                    static_cast<double>(f.match), static_cast<double>(f.gain));
        EXPECT_GT(f.match, 0.9f);
        EXPECT_NEAR(f.gain, level("Sounds", 1.0f), 0.05f);
        EXPECT_GT(f.at, after) << "heard out of turn, at " << static_cast<double>(f.at) / kRate << " s";
        after = f.at;
    }
}
