#include "core/log.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_field.h"
#include "engine/engine.h"
#include "engine/registry.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

void put16(std::ofstream& f, std::uint16_t v) {
    f.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
}
void put32(std::ofstream& f, std::uint32_t v) {
    put16(f, static_cast<std::uint16_t>(v & 0xffff));
    put16(f, static_cast<std::uint16_t>(v >> 16));
}

// A silent 16-bit mono WAV of the given length at 8000 Hz.
void writeWav(const std::filesystem::path& file, double seconds) {
    const std::uint32_t samples = static_cast<std::uint32_t>(seconds * 8000), bytes = samples * 2;
    std::ofstream f(file, std::ios::binary);
    f << "RIFF";
    put32(f, 36 + bytes);
    f << "WAVEfmt ";
    put32(f, 16);
    put16(f, 1); // PCM
    put16(f, 1); // mono
    put32(f, 8000);
    put32(f, 16000);
    put16(f, 2);
    put16(f, 16);
    f << "data";
    put32(f, bytes);
    for (std::uint32_t i = 0; i < samples; ++i)
        put16(f, 0);
}

struct SourceTest : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lavaclimb_audio_" + std::to_string(::getpid()));
    Registry registry;
    std::unique_ptr<Engine> engine;

    SourceTest() {
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "assets/Sounds");
        std::filesystem::copy_file(std::filesystem::path(LC_CONTENT_DIR) / "physics.json",
                                   dir / "physics.json", std::filesystem::copy_options::overwrite_existing);
        writeWav(dir / "assets/Sounds/half.wav", 0.5);
        std::ofstream(dir / "assets/Sounds/broken.wav") << "RIFF and then nothing a sound is made of";
        Resources::setRoot(dir / "assets");
        Audio::reset();
    }
    ~SourceTest() override {
        Resources::setRoot("assets");
        Audio::reset();
    }
    void open(const std::string& sources) {
        std::ofstream(dir / "scenes/Sound.json") << R"({"entities": [)" << sources << "]}";
        engine = std::make_unique<Engine>(registry, EngineConfig{dir, 1});
        engine->openScene("Sound");
    }
    AudioSource& source(const std::string& name) {
        return *engine->scene().find(name)->getComponent<AudioSource>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame(0.1);
    }
};

} // namespace

TEST_F(SourceTest, WithoutADeviceASourcePlaysSilentlyForTheLengthOfItsClip) {
    ASSERT_FALSE(Audio::hasDevice());
    open(R"({"name": "Coin", "components": [{"type": "AudioSource", "clip": "Sounds/half"}]},
            {"name": "Theme", "components": [{"type": "AudioSource", "clip": "Sounds/half", "loop": true,
                                              "group": "Musics", "playOnAwake": true}]})");
    AudioSource& coin = source("Coin");
    AudioSource& theme = source("Theme");
    EXPECT_FALSE(coin.isPlaying());
    EXPECT_TRUE(theme.isPlaying()); // music starts by itself
    coin.play();
    frames(3);
    EXPECT_TRUE(coin.isPlaying());
    EXPECT_NEAR(coin.time(), 0.3, 1e-6);
    frames(3);
    EXPECT_FALSE(coin.isPlaying()); // half a second is over
    EXPECT_TRUE(theme.isPlaying()); // looping music goes on
    EXPECT_NEAR(theme.time(), 0.1, 1e-6);
    theme.stop();
    EXPECT_FALSE(theme.isPlaying());
}

TEST_F(SourceTest, SoundPlaysInRealTimeAndStopsWhenItsEntityIsHidden) {
    open(R"({"name": "Coin", "components": [{"type": "AudioSource", "clip": "Sounds/half"}]})");
    AudioSource& coin = source("Coin");
    engine->time().setTimeScale(0.0f);
    coin.play();
    frames(2);
    EXPECT_NEAR(coin.time(), 0.2, 1e-6);
    coin.entity().setActive(false);
    EXPECT_FALSE(coin.isPlaying());
}

// A gadget keeping a list of sounds to pick from when it fires, as a thruster does.
struct SoundPicker : Component {
    std::vector<ClipHandle> sounds;
};

TEST_F(SourceTest, SoundsAreReadWithTheObjectThatHoldsThemNotAtTheirFirstPlay) {
    registry.add<SoundPicker>("SoundPicker").field("sounds", &SoundPicker::sounds);
    open(R"({"name": "Thruster", "components": [{"type": "SoundPicker", "sounds": ["Sounds/half"]},
                                                  {"type": "AudioSource"}]})");
    // Gone from the disk once the object is made: a first play that read it then would find nothing.
    std::filesystem::remove(dir / "assets/Sounds/half.wav");
    Entity& thruster = *engine->scene().find("Thruster");
    AudioSource& launch = *thruster.getComponent<AudioSource>();
    launch.clip = thruster.getComponent<SoundPicker>()->sounds.at(0);
    launch.play();
    frames(3);
    EXPECT_TRUE(launch.isPlaying());
    EXPECT_NEAR(launch.time(), 0.3, 1e-6);
}

TEST_F(SourceTest, AMissingClipIsReportedOnceAndPlaysNothing) {
    core::LogCapture log;
    open(R"({"name": "A", "components": [{"type": "AudioSource", "clip": "Sounds/gone"}]},
            {"name": "B", "components": [{"type": "AudioSource", "clip": "Sounds/gone"}]})");
    int warnings = 0;
    for (const auto& e : log.entries())
        warnings += e.level == core::LogLevel::Warning && e.text.find("Sounds/gone") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    source("A").play();
    EXPECT_FALSE(source("A").isPlaying());
}

TEST_F(SourceTest, ACorruptClipIsAnErrorNamingTheFileAndPlaysNothing) {
    core::LogCapture log;
    open(R"({"name": "A", "components": [{"type": "AudioSource", "clip": "Sounds/broken"}]})");
    source("A").play();
    source("A").play();
    EXPECT_FALSE(source("A").isPlaying());
    int errors = 0;
    for (const auto& e : log.entries())
        errors += e.level == core::LogLevel::Error && e.text.find("broken.wav") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST_F(SourceTest, MusicStartedBeforeTheDeviceOpensIsHeardOnceItDoesAndAnOldOneShotIsNot) {
    open(R"({"name": "Coin", "components": [{"type": "AudioSource", "clip": "Sounds/half"}]},
            {"name": "Theme", "components": [{"type": "AudioSource", "clip": "Sounds/half", "loop": true,
                                              "group": "Musics", "playOnAwake": true}]})");
    source("Coin").play();
    ASSERT_TRUE(source("Theme").isPlaying());
    // The window opens its device after the first scene has woken up (SDL's null driver here).
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!Audio::openDevice()) GTEST_SKIP() << "no null sound driver";
    EXPECT_EQ(Mix_Playing(-1), 0);
    frames(1);
    EXPECT_EQ(Mix_Playing(-1), 1); // the music, not the coin that began before
    source("Coin").play();
    EXPECT_EQ(Mix_Playing(-1), 2);
    frames(1);
    EXPECT_EQ(Mix_Playing(-1), 2); // the music is not started twice
    Audio::closeDevice();
}
