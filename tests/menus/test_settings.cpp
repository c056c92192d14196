// The settings panel on the game's own content: the sliders' decibels and mute icons, the silence
// floor, the frame-rate choice, the thruster mode in a running climb, and changes before load().

#include "core/log.h"
#include "engine/audio/audio.h"
#include "engine/entity.h"
#include "engine/render/frame_painter.h"
#include "engine/render/screenshot.h"
#include "gadgets/ballheat.h"
#include "menu_fixture.h"
#include "menus/settings.h"
#include "platform/services.h"
#include "state/buzz.h"
#include "state/comforts.h"
#include "state/savesystem.h"

#include <SDL.h>
#include <cmath>
#include <fstream>
#include <set>

namespace menutest {
namespace {

lc::Datasettings storedSettings() {
    auto d = lc::Savesystem::LoadDatasettings();
    if (!d) throw std::runtime_error("no settings file");
    return *d;
}

float mixerLevel(const char* name) {
    float v = 0.0f;
    engine::Audio::mixer().getFloat(name, v);
    return v;
}

class SettingsTest : public MenuTest {
protected:
    lc::settings& panel() { return find<lc::settings>(); }
    void openWithSettings(const std::string& scene) {
        lc::Savesystem::SaveDatasettings(lc::Datasettings{});
        open(scene);
    }
};

struct SliderCase {
    const char* name;
    float level;
    float decibels;
    bool muted;
};

class SettingsSlider : public SettingsTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SettingsSlider, StoresTheLevelInDecibelsAndShowsTheMuteIcon) {
    const SliderCase& c = GetParam();
    openWithSettings("Accueil");
    lc::settings& s = panel();
    s.M->setValue(c.level); // the slider reports to Music
    s.S->setValue(c.level); // and to Sound
    EXPECT_NEAR(storedSettings().musicvolume, c.decibels, 0.01f);
    EXPECT_NEAR(storedSettings().soundvolume, c.decibels, 0.01f);
    EXPECT_NEAR(mixerLevel("Musics"), c.decibels, 0.01f);
    EXPECT_NEAR(mixerLevel("Sounds"), c.decibels, 0.01f);
    EXPECT_TRUE(std::isfinite(storedSettings().musicvolume));
    EXPECT_EQ(s.imusique->sprite, c.muted ? s.mutesmusique : s.smusique);
    EXPECT_EQ(s.ison->sprite, c.muted ? s.mutesson : s.sson);
}

INSTANTIATE_TEST_SUITE_P(Levels, SettingsSlider,
                         ::testing::Values(SliderCase{"Half", 0.5f, -6.0206f, false},
                                           SliderCase{"OneThousandth", 0.001f, -60.0f, true},
                                           SliderCase{"JustAboveMuted", 0.0011f, -59.172f, false},
                                           SliderCase{"Full", 1.0f, 0.0f, false},
                                           SliderCase{"ZeroIsTheSilenceFloor", 0.0f, -80.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, LoadShowsTheSavedLevelsAndChoices) {
    lc::Datasettings saved;
    saved.musicvolume = -60.0f;
    saved.soundvolume = 0.0f;
    saved.frame = 0;
    saved.automode = false;
    lc::Savesystem::SaveDatasettings(saved);
    open("Accueil");
    lc::settings& s = panel();
    EXPECT_TRUE(s.isReady());
    EXPECT_NEAR(s.M->value(), 0.001f, 1e-6f);
    EXPECT_FLOAT_EQ(s.S->value(), 1.0f);
    EXPECT_EQ(s.F->value(), 0);
    EXPECT_FALSE(s.Autotoggle->isOn());
    EXPECT_EQ(s.imusique->sprite, s.mutesmusique);
    EXPECT_EQ(s.ison->sprite, s.sson);
    EXPECT_EQ(storedSettings(), saved); // loading changes nothing that was saved
}

TEST_F(SettingsTest, ChangesBeforeLoadAreIgnoredAndSaveNothing) {
    openWithSettings("Accueil");
    auto& e = scene().createEntity("Unloaded");
    auto& s = e.addComponent<lc::settings>();
    s.ingame = false;
    std::filesystem::remove(lc::Savesystem::settingsPath());
    s.Music(0.5f);
    s.Sound(0.5f);
    s.Light(0.5f);
    s.Automode(false);
    EXPECT_FALSE(std::filesystem::exists(lc::Savesystem::settingsPath()));
    EXPECT_FLOAT_EQ(s.music, -8.0f);
    EXPECT_TRUE(s.automode);
}

TEST_F(SettingsTest, FrameChoicesSetTheRateAndAnyOtherValueOnlySaves) {
    openWithSettings("Accueil");
    lc::settings& s = panel();
    auto& device = *game_->services().device;
    for (auto [choice, rate] : {std::pair{0, 30}, {1, 60}, {2, platform::kPlatformDefaultFrameRate}}) {
        s.Frame(choice);
        EXPECT_EQ(device.targetFrameRate(), rate) << choice;
        EXPECT_EQ(storedSettings().frame, choice);
    }
    s.Frame(0);
    std::filesystem::remove(lc::Savesystem::settingsPath());
    s.Frame(3);
    EXPECT_EQ(s.frame, 0);
    EXPECT_EQ(device.targetFrameRate(), 30);
    ASSERT_TRUE(std::filesystem::exists(lc::Savesystem::settingsPath()));
    EXPECT_EQ(storedSettings().frame, 0);
}

TEST_F(SettingsTest, TheThrusterModeReachesARunningClimbAtOnce) {
    openWithSettings("Volcano");
    lc::settings& s = panel();
    auto& heat = find<gadgets::Ballheat>();
    ASSERT_EQ(s.heatauto.get(), &heat);
    ASSERT_TRUE(heat.automode);
    s.Autotoggle->setIsOn(false);
    EXPECT_FALSE(heat.automode);
    EXPECT_FALSE(storedSettings().automode);
}

TEST_F(SettingsTest, InTheHubTheThrusterModeIsOnlySaved) {
    openWithSettings("Accueil");
    EXPECT_FALSE(panel().heatauto);
    panel().Automode(false);
    EXPECT_FALSE(storedSettings().automode);
}

TEST_F(SettingsTest, GettingAndGobackShowAndHideOnlyWhenAsked) {
    openWithSettings("Survival");
    lc::settings& s = panel();
    auto* group = s.entity().getComponent<engine::ControlGroup>();
    s.Getting(false);
    EXPECT_EQ(group->alpha, 0.0f);
    s.Getting(true);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);
    s.Goback(false);
    EXPECT_EQ(group->alpha, 1.0f);
    s.Goback(true);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksPointer);
}

TEST_F(SettingsTest, OpeningLogsTheSavedSoundLevelAndEverySaveTheThrusterMode) {
    openWithSettings("Accueil");
    core::LogCapture log;
    panel().Getting(true);
    EXPECT_TRUE(log.contains(core::LogLevel::Info, "-8"));
    log.clear();
    panel().Automode(false);
    EXPECT_TRUE(log.contains(core::LogLevel::Info, "False"));
}

TEST_F(SettingsTest, TheComfortTogglesChangeTheSharedComfortsAndSaveThemBesideTheRecord) {
    lc::Comforts shared;
    openWithSettings("Accueil"); // makes the engine
    eng().services().provide<lc::Comforts>(shared);
    openWithSettings("Accueil");
    const std::string settingsBefore = [] {
        std::ifstream in(lc::Savesystem::settingsPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    panel().Taphold(true);
    EXPECT_TRUE(shared.tapToggle);
    panel().Reducedmotion(true);
    EXPECT_TRUE(shared.reducedMotion);
    EXPECT_FLOAT_EQ(eng().particleDensity(), lc::Comforts::kFewerParticles);
    panel().Rubyshapes(true);
    panel().Taphold(false);
    const lc::Comforts saved = lc::Comforts::load(lc::Savesystem::directory());
    EXPECT_EQ(saved, shared);
    EXPECT_EQ(saved, (lc::Comforts{false, true, true}));
    // The settings record is another file and keeps its bytes.
    std::ifstream in(lc::Savesystem::settingsPath(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), settingsBefore);
    // The next panel shows them.
    openWithSettings("Accueil");
    EXPECT_TRUE(panel().comforts().reducedMotion);
}

// The device's haptics as a test sees them: the buzzes asked for.
struct CountedHaptics : platform::Haptics {
    std::vector<platform::Buzz> buzzes;
    void buzz(platform::Buzz kind) override { buzzes.push_back(kind); }
};

TEST_F(SettingsTest, TheVibrationToggleDecidesWhetherTheDeviceBuzzesAndReducedMotionKeepsItStill) {
    lc::Comforts shared;
    CountedHaptics haptics;
    openWithSettings("Accueil");
    eng().services().provide<lc::Comforts>(shared);
    eng().services().provide<platform::Haptics>(haptics);
    openWithSettings("Accueil");
    ASSERT_TRUE(panel().Buzztoggle) << "the settings panel has the vibration toggle";
    EXPECT_TRUE(panel().Buzztoggle->isOn());
    lc::buzz(eng(), platform::Buzz::Launch);
    panel().Vibration(false);
    lc::buzz(eng(), platform::Buzz::Death);
    EXPECT_FALSE(lc::Comforts::load(lc::Savesystem::directory()).vibration);
    panel().Vibration(true);
    panel().Reducedmotion(true);
    lc::buzz(eng(), platform::Buzz::Death);
    EXPECT_TRUE(lc::Comforts::load(lc::Savesystem::directory()).vibration);
    panel().Reducedmotion(false);
    lc::buzz(eng(), platform::Buzz::Death);
    EXPECT_EQ(haptics.buzzes, (std::vector{platform::Buzz::Launch, platform::Buzz::Death}));
}

TEST(ComfortsFile, ReadsWhatItWritesAndFallsBackToTheDefaults) {
    struct Case {
        const char* text;
        bool ok;
        lc::Comforts expected;
    };
    for (const Case& c : {
             Case{R"({"tapToggle": true, "reducedMotion": false, "rubyShapes": true})",
                  true,
                  {true, false, true}},
             Case{R"({"reducedMotion": true})", true, {false, true, false}},
             Case{R"({"reducedMotion": true, "laterOption": 3})", true, {false, true, false}},
             Case{R"({"vibration": false})", true, {false, false, false, false}},
             Case{R"({"vibration": "off"})", false, {}},
             Case{R"({"tapToggle": 1})", false, {}},
             Case{R"([true])", false, {}},
             Case{"not json", false, {}},
         }) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto got = lc::Comforts::fromJson(c.text, error);
        ASSERT_EQ(got.has_value(), c.ok) << error;
        if (got) {
            EXPECT_EQ(*got, c.expected);
        }
    }
    std::string error;
    const lc::Comforts all{true, true, true, false};
    EXPECT_EQ(lc::Comforts::fromJson(all.toJson(), error), all);
    EXPECT_EQ(lc::Comforts::load("/nonexistent"), lc::Comforts{});
}

TEST(RubyLook, EachColourHasItsOwnShapeWhenThePlayerAsksForShapes) {
    const lc::Comforts shapes{false, false, true}, plain{};
    std::set<std::string> seen;
    for (const char* colour : {"green", "yellow", "red", "blue", "purple", "cyan"}) {
        SCOPED_TRACE(colour);
        EXPECT_FALSE(lc::rubyShape(colour).empty());
        const std::string sprite = lc::rubySprite(colour, &shapes, "Coins/ruby");
        EXPECT_EQ(sprite.rfind("Rubies/Shapes/", 0), 0u) << sprite;
        seen.insert(sprite);
        EXPECT_EQ(lc::rubySprite(colour, &plain, "Coins/ruby"), "Coins/ruby");
        EXPECT_EQ(lc::rubySprite(colour, nullptr, "Coins/ruby"), "Coins/ruby");
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(lc::rubySprite("Green", &shapes, "Coins/ruby"), "Coins/ruby") << "names are matched exactly";
    EXPECT_EQ(lc::rubySprite("", &shapes, "Coins/ruby"), "Coins/ruby");
}

} // namespace
} // namespace menutest

namespace menutest {
namespace {

// The mean of a picture's colour channels, 0 to 255.
double meanLight(engine::Engine& engine) {
    std::string error;
    SDL_Surface* picture = engine::paintPicture(
        108, 192,
        [&](SDL_Renderer* r, SDL_Surface* s) {
            engine::FramePainter painter(r, s);
            painter.paint(engine, 108, 192);
        },
        error);
    if (!picture) return -1;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    double sum = 0;
    const auto* px = static_cast<const Uint8*>(rgb->pixels);
    for (int y = 0; y < rgb->h; ++y)
        for (int x = 0; x < rgb->w; ++x)
            for (int c = 0; c < 3; ++c)
                sum += px[y * rgb->pitch + x * 4 + c];
    const double mean = sum / (rgb->w * rgb->h * 3.0);
    SDL_FreeSurface(rgb);
    return mean;
}

TEST_F(SettingsTest, TheLightSliderSetsThePicturesBrightnessAndKeepsItInTheRecord) {
    openWithSettings("Accueil");
    lc::settings& s = panel();
    const double asMade = meanLight(eng());
    struct Row {
        float slider;
        bool darker, lighter;
    } rows[] = {{0.0f, true, false}, {0.5f, false, false}, {1.0f, false, true}};
    for (const Row& row : rows) {
        s.L->setValue(row.slider); // as a drag of the slider reports it
        EXPECT_FLOAT_EQ(storedSettings().light, row.slider);
        EXPECT_FLOAT_EQ(eng().brightness(), lc::pictureBrightness(row.slider));
        const double now = meanLight(eng());
        if (row.darker) {
            EXPECT_LT(now, asMade * 0.8) << row.slider;
        } else if (row.lighter) {
            EXPECT_GT(now, asMade * 1.1) << row.slider;
        } else {
            EXPECT_NEAR(now, asMade, 1.0) << row.slider;
        }
    }
    EXPECT_FLOAT_EQ(storedSettings().musicvolume, -8.0f) << "the music is left alone";
    // The next opening shows the saved light on the slider.
    s.L->setValue(0.25f);
    open("Accueil");
    EXPECT_FLOAT_EQ(panel().L->value(), 0.25f);
}

} // namespace
} // namespace menutest
