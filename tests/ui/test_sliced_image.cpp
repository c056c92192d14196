// A sliced image keeps its picture's corners at their own size however large the control: a rounded
// panel stays a panel instead of stretching into a capsule.

#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/render/frame_painter.h"
#include "engine/render/screenshot.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace engine;

namespace {

const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

struct SlicedImage : ::testing::Test {
    Registry registry;
    Engine engine{registry, EngineConfig{LC_CONTENT_DIR, 1}};
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lavaclimb_slice_test_" + std::to_string(::getpid()));
    Image* image = nullptr;

    SlicedImage() {
        // 60 x 60: red 20-pixel corners, green edges between them, a blue middle.
        std::filesystem::create_directories(dir / "test");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 60, 60, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        SDL_Rect middle{20, 20, 20, 20};
        SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        for (int cx : {0, 40})
            for (int cy : {0, 40}) {
                SDL_Rect corner{cx, cy, 20, 20};
                SDL_FillRect(s, &corner, SDL_MapRGBA(s->format, 255, 0, 0, 255));
            }
        IMG_SavePNG(s, (dir / "test/panel.png").string().c_str());
        SDL_FreeSurface(s);
        Resources::setRoot(dir);
        Entity& root = engine.scene().createEntity("Canvas");
        root.addComponent<Canvas>();
        Entity& e = engine.scene().createEntity("Panel", &root);
        e.addComponent<UiRect>().sizeDelta = {800, 400}; // 400 x 200 pixels at 540 x 960, centred
        image = &e.addComponent<Image>();
        image->sprite = Resources::sprite("test/panel");
    }
    ~SlicedImage() override {
        Resources::setRoot("assets");
        std::filesystem::remove_all(dir);
    }
    // The panel's pixel at (x, y) from its top-left corner (70, 380).
    Rgba at(int x, int y) {
        std::string error;
        SDL_Surface* p = paintPicture(
            540, 960, [&](SDL_Renderer* r) { FramePainter(r).paint(engine, 540, 960); }, error);
        EXPECT_TRUE(p) << error;
        if (!p) return Rgba{};
        const Rgba px = pixelAt(p, 70 + x, 380 + y);
        SDL_FreeSurface(p);
        return px;
    }
};

} // namespace

TEST_F(SlicedImage, CornersKeepTheirSizeAndOnlyEdgesAndMiddleStretch) {
    image->slice = 20; // 20 canvas units: 10 pixels at half scale
    EXPECT_EQ(at(5, 5), kRed);
    EXPECT_EQ(at(394, 194), kRed);
    EXPECT_EQ(at(15, 5), kGreen);    // the top edge, right after the corner
    EXPECT_EQ(at(200, 195), kGreen); // the bottom edge
    EXPECT_EQ(at(5, 100), kGreen);   // the left edge
    EXPECT_EQ(at(200, 100), kBlue);
}

TEST_F(SlicedImage, WithoutASliceThePictureStretchesWhole) {
    EXPECT_EQ(at(15, 5), kRed); // the corner grew with the rest
    EXPECT_EQ(at(200, 100), kBlue);
}

TEST_F(SlicedImage, CornersLargerThanTheControlMeetInTheMiddle) {
    image->slice = 30;
    image->entity().getComponent<UiRect>()->sizeDelta = {40, 40}; // 20 x 20 pixels
    std::string error;
    SDL_Surface* p = paintPicture(
        540, 960, [&](SDL_Renderer* r) { FramePainter(r).paint(engine, 540, 960); }, error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(pixelAt(p, 261, 471), kRed); // top-left quarter: the top-left corner
    EXPECT_EQ(pixelAt(p, 278, 488), kRed); // bottom-right quarter: the bottom-right corner
    SDL_FreeSurface(p);
}
