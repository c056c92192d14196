// A newcomer's whole first launch, played as a finger plays it: from an empty data folder through
// the sign-in prompt, the tutorial (climbed by its proof), a climb, a revive by video, the game-over
// screen, the hub, the shop, the settings and a Survival climb. Every step waits for what the
// player would see, and leaves a picture of it in the test's output folder.

#include "app/game_setup.h"
#include "climb/ball.h"
#include "climb/resurrect.h"
#include "climb/screens.h"
#include "engine/entity.h"
#include "engine/render/frame_painter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/group.h"
#include "menus/shop.h"
#include "state/savesystem.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr float kWidth = 540, kHeight = 960;

class FirstWalk : public ::testing::Test {
protected:
    FirstWalk() {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("lc-test-walk-" + std::to_string(rd()));
        fs::create_directories(dir_ / "data");
        pictures_ = fs::path(LC_PICTURES_DIR) / "first-walk";
        fs::create_directories(pictures_);
        app::GameRecipe recipe;
        recipe.options.headless = true;
        recipe.options.dataDir = (dir_ / "data").string();
        recipe.options.cloudDir = (dir_ / "cloud").string();
        recipe.options.signIn = app::SignInAnswer::Prompt; // drawn, as a window shows it
        recipe.options.seed = 5;
        recipe.contentDir = LC_CONTENT_DIR;
        recipe.assetsDir = LC_ASSETS_DIR;
        game_ = std::make_unique<app::GameSetup>(recipe);
        eng().input().screen = {kWidth, kHeight};
        eng().openScene("Boot");
    }
    ~FirstWalk() override {
        game_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    engine::Engine& eng() { return game_->engine(); }
    // In the scene or among the windows kept across scenes (the sign-in prompt, the loading screen).
    engine::Entity* find(const std::string& path) {
        if (engine::Entity* e = eng().scene().find(path)) return e;
        return eng().persistent().find(path);
    }

    void frame(bool held = false, core::Vec2 at = {}) {
        game_->services().pump(++frame_);
        eng().input().advance(held, at);
        eng().frame(1.0 / 60.0);
    }
    // Frames until `done`, at most `seconds` of them; false when it never came.
    bool until(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    // A finger's tap on the centre of a control, as a player sees it: down for two frames, then up.
    bool tap(const std::string& path) {
        engine::Entity* e = find(path);
        EXPECT_NE(e, nullptr) << path;
        if (!e) return false;
        auto* canvas = e->getComponentInParent<engine::Canvas>();
        canvas->setScreen({kWidth, kHeight});
        const core::Vec2 at = canvas->toPixels(canvas->rectOf(*e).center());
        frame(true, at);
        frame(true, at);
        frame(false, at);
        return true;
    }
    bool shown(const std::string& path) {
        engine::Entity* e = find(path);
        if (!e || !e->activeInHierarchy()) return false;
        for (engine::Entity* p = e; p; p = p->parent())
            if (auto* g = p->getComponent<engine::ControlGroup>(); g && g->alpha <= 0.0f) return false;
        return true;
    }
    bool in(const std::string& scene) { return eng().scene().name() == scene && !find("/Loadingscreen"); }
    void picture(const std::string& name) {
        std::string error;
        EXPECT_TRUE(engine::writeScreenshot(
            eng(), pictures_ / (std::to_string(++shot_) + "-" + name + ".png"), 540, 960, error))
            << error;
    }
    climb::ball* ball() { return eng().scene().findComponent<climb::ball>(); }

    fs::path dir_, pictures_;
    std::unique_ptr<app::GameSetup> game_;
    std::uint64_t frame_ = 0;
    int shot_ = 0;
};

std::map<int, bool> walkProof() {
    std::ifstream in(fs::path(LC_CONTENT_DIR) / "proofs" / "stages" / "tutorial.txt");
    std::map<int, bool> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        int f = 0, pointer = 0, space = 0;
        if (words >> f >> pointer >> space) out[f] = pointer != 0;
    }
    return out;
}

TEST_F(FirstWalk, ANewcomersFirstLaunchFromSignInToSurvival) {
    // The sign-in prompt of a first launch.
    ASSERT_TRUE(until([&] { return shown("/SignIn/Panel/SignIn"); }, 10));
    picture("sign-in");
    tap("/SignIn/Panel/SignIn");

    // The tutorial, climbed by its proof; its hint shows on the way, the end panel at the finish.
    ASSERT_TRUE(until([&] { return in("New tutorial"); }, 15));
    const auto proof = walkProof();
    bool held = false, hinted = false;
    for (int f = 1; f <= proof.rbegin()->first + 60; ++f) {
        if (auto it = proof.find(f); it != proof.end()) held = it->second;
        frame(held, {kWidth / 2, kHeight / 2});
        if (!hinted && shown("/Canvas/Hint") && f > 150) {
            picture("tutorial-hint");
            hinted = true;
        }
    }
    EXPECT_TRUE(hinted);
    ASSERT_TRUE(shown("/Canvas/EndPanel/Card/Play"));
    picture("tutorial-done");
    EXPECT_TRUE(lc::Savesystem::LoadDataplayer()->tutocomplete);
    tap("/Canvas/EndPanel/Card/Play");

    // A climb: the first thruster fired, then the lava comes for the idle ball.
    ASSERT_TRUE(until([&] { return in("Volcano") && ball(); }, 15));
    frame();
    for (int i = 0; i < 40; ++i)
        frame(true, {kWidth / 2, kHeight / 2});
    frame();
    until([] { return false; }, 1.0);
    picture("climb");
    ASSERT_TRUE(until([&] { return ball() && !ball()->alive; }, 60));
    ASSERT_TRUE(until([&] { return shown("/Canvas/ReviveOffer/Panel/Video"); }, 2));
    picture("revive-offer");

    // A revive by video, then a second death and "No thanks".
    tap("/Canvas/ReviveOffer/Panel/Video");
    ASSERT_TRUE(until([&] { return ball()->alive; }, 10));
    until([] { return false; }, 0.5);
    picture("revived");
    ASSERT_TRUE(until([&] { return !ball()->alive; }, 60));
    ASSERT_TRUE(until([&] { return shown("/Canvas/ReviveOffer/Panel/Skip"); }, 2));
    tap("/Canvas/ReviveOffer/Panel/Skip");
    ASSERT_TRUE(until([&] { return eng().scene().findComponent<climb::gameover>() != nullptr; }, 2));
    frame();
    picture("game-over");

    // The hub, its news window, the shop with a skin too dear, the settings.
    tap("/Gameover/Panel/Leave");
    ASSERT_TRUE(until([&] { return in("Accueil"); }, 15));
    ASSERT_TRUE(until([&] { return find("/News") != nullptr; }, 5));
    frame();
    picture("hub-news");
    tap("/News/Panel/Close");
    until([] { return false; }, 0.5);
    picture("hub");
    tap("/Canvas/Intro/Mainmenu/Shop");
    ASSERT_TRUE(until([&] { return shown("/Canvas/Shop/Back"); }, 3));
    tap("/Canvas/Shop/WindowBall/Ball5");
    frame();
    EXPECT_NE(eng().scene().findComponent<lc::Shop>()->notice->text, "") << "the dear skin says why";
    picture("shop");
    tap("/Canvas/Shop/Back");
    tap("/Canvas/Intro/Mainmenu/Settings");
    ASSERT_TRUE(until([&] { return shown("/Canvas/Settings/Card/Back"); }, 3));
    until([] { return false; }, 0.5);
    picture("settings");
    tap("/Canvas/Settings/Card/Back");

    // Survival, from the mode screen.
    tap("/Canvas/Intro/Mainmenu/Modes");
    ASSERT_TRUE(until([&] { return shown("/Canvas/Gamemodes/Survival"); }, 3));
    picture("modes");
    tap("/Canvas/Gamemodes/Survival");
    ASSERT_TRUE(until([&] { return in("Survival") && ball(); }, 15));
    until([] { return false; }, 1.0);
    picture("survival");
    EXPECT_TRUE(ball()->alive);
}

} // namespace
