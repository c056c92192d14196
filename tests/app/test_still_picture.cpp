#include "app/still_picture.h"
#include "engine/render/frame_painter.h"
#include "engine/render/look_signature.h"
#include "engine/ui/controls.h"
#include "still_game.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using apptest::kHeight;
using apptest::kWidth;
using apptest::StillGame;

struct StillCase {
    const char* name;
    const char* scene;
    const char* script; // frames, pointer, space, canvas place
    int before;         // frames played before the first look
    bool still;         // whether a second of frames later the look is the same
};

class LookOfAGame : public ::testing::TestWithParam<StillCase> {};

TEST_P(LookOfAGame, StaysTheSameExactlyWhileNothingOnScreenMoves) {
    const StillCase& c = GetParam();
    StillGame game(c.scene, c.script);
    game.frames(c.before);
    const std::uint64_t first = game.look();
    game.frames(60);
    EXPECT_EQ(first == game.look(), c.still);
}

INSTANTIATE_TEST_SUITE_P(Screens, LookOfAGame,
                         ::testing::Values(
                             // The pause button at the top right, pressed two seconds into the climb.
                             StillCase{"PausedClimb", "Volcano", "120 1 0 970 100\n122 0 0\n", 200, true},
                             StillCase{"ClimbInPlay", "Volcano", "30 1 0\n90 0 0\n", 100, false},
                             StillCase{"HubWithItsEmbers", "Accueil", "", 300, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LookOfAGame, ChangesWithATextAColourAHiddenEntityOrTheScreensSize) {
    StillGame game("Accueil", "");
    game.frames(300);
    const std::uint64_t still = game.look();
    engine::Text* text = nullptr;
    engine::Image* image = nullptr;
    for (auto& e : game.engine().scene().entities()) {
        if (!e->activeInHierarchy()) continue;
        if (!text) text = e->getComponent<engine::Text>();
        if (!image) image = e->getComponent<engine::Image>();
    }
    ASSERT_TRUE(text && image);
    const std::string words = text->text;
    text->text += "!";
    EXPECT_NE(game.look(), still);
    text->text = words;
    EXPECT_EQ(game.look(), still);

    const core::Color colour = image->color;
    image->color.a *= 0.5f;
    EXPECT_NE(game.look(), still);
    image->color = colour;

    image->entity().setActive(false);
    EXPECT_NE(game.look(), still);
    image->entity().setActive(true);
    EXPECT_EQ(game.look(), still);

    EXPECT_NE(engine::lookSignature(game.engine(), kWidth + 1, kHeight), still);
}

TEST(StillPicture, DrawsAChangedLookAtOnceAndASameOneOnlyAtItsLowRate) {
    app::StillPicture p;
    EXPECT_TRUE(p.needsPaint(7, 0.0)); // nothing shown yet
    p.painted(7, 0.0);
    EXPECT_FALSE(p.still());
    EXPECT_FALSE(p.needsPaint(7, 0.1));
    p.skipped(1);
    EXPECT_TRUE(p.still());
    EXPECT_TRUE(p.needsPaint(8, 0.1));
    EXPECT_TRUE(p.needsPaint(7, app::StillPicture::kRepaintSeconds));
    p.painted(7, app::StillPicture::kRepaintSeconds);
    EXPECT_TRUE(p.still()); // the same picture again
    p.invalidate();
    EXPECT_TRUE(p.needsPaint(7, app::StillPicture::kRepaintSeconds + 0.01));
    EXPECT_FALSE(p.still());
}

TEST(StillPicture, AFrameWithNoGameFrameInItLeavesAMovingPictureMoving) {
    // A display faster than the game shows pictures between game frames; the look is the same
    // then, but the picture is not still and must not sleep as a paused one does.
    app::StillPicture p;
    p.painted(7, 0.0);
    p.painted(8, 0.016);
    EXPECT_FALSE(p.still());
    p.skipped(0);
    EXPECT_FALSE(p.still());
    EXPECT_TRUE(p.needsPaint(9, 0.033));
    p.painted(9, 0.033);
    p.skipped(2); // game frames ran and nothing on screen moved
    EXPECT_TRUE(p.still());
    p.skipped(0); // and a still picture stays still
    EXPECT_TRUE(p.still());
}

// Allocations made while one lives are not reported as leaks (the sanitized build only).
#if defined(__SANITIZE_ADDRESS__)
using LeaksOverlooked = __lsan::ScopedDisabler;
#else
struct LeaksOverlooked {};
#endif

// A window's GPU renderer without a display: SDL's offscreen video with Mesa's software GL. None
// where the machine has no GL; the test is then skipped.
class GpuWindow {
public:
    GpuWindow() {
        if (SDL_VideoInit("offscreen") != 0) return;
        window_ = SDL_CreateWindow("test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        if (renderer_ &&
            (SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    ~GpuWindow() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_VideoQuit();
    }
    SDL_Renderer* renderer() const { return renderer_; }
    std::vector<Uint8> read() const {
        std::vector<Uint8> px(static_cast<size_t>(kWidth) * kHeight * 4);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kWidth * 4);
        return px;
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST(StillUi, IsShownFromItsPictureOnAGpuWithTheSamePixelsWithinARoundingAndDrawnAnewWhenItChanges) {
    // Mesa's driver keeps some of what it makes (loading, compiling its shaders) and gives it back
    // to nobody: the sanitized build's leak checker overlooks what is made in this test. The same
    // game code runs without GL in the tests around it, where leaks are still caught.
    [[maybe_unused]] const LeaksOverlooked overlooked;
    GpuWindow gpu;
    if (!gpu.renderer()) GTEST_SKIP() << "no GPU renderer here";
    StillGame game("Accueil", "");
    game.frames(300); // the menu has faded in; its embers go on rising behind it
    engine::FramePainter cached(gpu.renderer());
    cached.paint(game.engine(), kWidth, kHeight);
    EXPECT_FALSE(cached.ui().layer().fromPicture()) << "a layer is first drawn call by call";
    cached.paint(game.engine(), kWidth, kHeight);
    ASSERT_TRUE(cached.ui().layer().fromPicture());
    const std::vector<Uint8> fromPicture = gpu.read();

    engine::FramePainter direct(gpu.renderer());
    direct.ui().layer().setEnabled(false);
    direct.paint(game.engine(), kWidth, kHeight);
    EXPECT_FALSE(direct.ui().layer().fromPicture());
    const std::vector<Uint8> byCalls = gpu.read();

    int most = 0;
    long differing = 0;
    for (size_t i = 0; i < byCalls.size(); ++i) {
        const int d = std::abs(static_cast<int>(fromPicture[i]) - static_cast<int>(byCalls[i]));
        most = std::max(most, d);
        differing += d > 0;
    }
    // The picture rounds each pixel once where the calls round at each layer.
    EXPECT_LE(most, 2);
    EXPECT_LT(differing, static_cast<long>(byCalls.size()) / 20);

    // A changed label is drawn anew at once, then shown from a new picture.
    engine::Text* text = nullptr;
    for (auto& e : game.engine().scene().entities())
        if (!text && e->activeInHierarchy()) text = e->getComponent<engine::Text>();
    ASSERT_TRUE(text);
    text->text += "!";
    cached.paint(game.engine(), kWidth, kHeight);
    EXPECT_FALSE(cached.ui().layer().fromPicture());
    cached.paint(game.engine(), kWidth, kHeight);
    EXPECT_TRUE(cached.ui().layer().fromPicture());
    // And a lost picture is drawn again.
    cached.forgetPictures();
    cached.paint(game.engine(), kWidth, kHeight);
    EXPECT_TRUE(cached.ui().layer().fromPicture());
}

} // namespace
