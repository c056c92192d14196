// The software renderer's shortcuts must not change the picture: copies prepared at their drawn
// size and tint, the clear left out under an opaque backdrop, and plain triangles filled by our
// own rasteriser.

#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/render/camera.h"
#include "engine/render/frame_painter.h"
#include "engine/render/line_renderer.h"
#include "engine/render/scene_drawer.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

constexpr int kW = 100, kH = 200;

// Every pixel of a kW x kH picture, row by row.
std::vector<Rgba> pixelsOf(SDL_Surface* picture) {
    std::vector<Rgba> px;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            px.push_back(pixelAt(picture, x, y));
    return px;
}

// The largest difference of any channel between two pictures.
int largestDifference(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i)
        most = std::max({most, std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g),
                         std::abs(a[i].b - b[i].b), std::abs(a[i].a - b[i].a)});
    return most;
}

// One painter kept across frames, like the window's, drawing a camera of size 5 (20 pixels per
// world unit, the origin at (50, 100)) into a 100 x 200 picture of the given format: ARGB8888,
// or RGB888 as an X11 window's surface is.
template <Uint32 Format> struct FastDrawingOn : ::testing::Test {
    Registry registry;
    Engine engine{registry, EngineConfig{LC_CONTENT_DIR, 1}};
    SpriteHandle white = Resources::addSprite("test/white");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, Format);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    FramePainter painter{renderer, surface}; // as screenshots draw: straight into the picture
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lavaclimb_fast_test_" + std::to_string(::getpid()));

    FastDrawingOn() {
        Entity& rig = engine.scene().createEntity("Camera");
        rig.transform().setPosition({0, 0, -10});
        auto& cam = rig.addComponent<Camera>();
        cam.orthographicSize = 5.0f;
        cam.backgroundColor = {0, 0, 1};
    }
    ~FastDrawingOn() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        Resources::setRoot("assets");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    SpriteRenderer& sprite(SpriteHandle picture, core::Vec2 at, core::Vec2 size, core::Color c,
                           int order = 0) {
        Entity& e = engine.scene().createEntity("Sprite");
        e.transform().setPosition({at, 0});
        auto& s = e.addComponent<SpriteRenderer>();
        s.sprite = picture;
        s.size = size;
        s.color = c;
        s.sortingOrder = order;
        return s;
    }
    // A 10 x 10 picture: red left half, green right half, a translucent white top row.
    SpriteHandle halves() {
        std::filesystem::create_directories(dir / "test");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect left{0, 0, 5, 10}, right{5, 0, 5, 10}, top{0, 0, 10, 1};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 255, 255, 100));
        EXPECT_EQ(IMG_SavePNG(s, (dir / "test/halves.png").string().c_str()), 0);
        SDL_FreeSurface(s);
        Resources::setRoot(dir);
        return Resources::sprite("test/halves");
    }
    std::vector<Rgba> frame() {
        painter.paint(engine, kW, kH);
        SDL_RenderPresent(renderer);
        return pixelsOf(surface);
    }
    Rgba at(int x, int y) { return pixelAt(surface, x, y); }
    // A scene of every kind of drawing, through this painter and through one that leaves every
    // pixel to SDL.
    void expectStraightDrawingLikeSdls() {
        SpriteHandle pic = halves();
        sprite(pic, {-2, 1}, {1.5f, 1.5f}, {1, 1, 1, 1}).entity().transform().setRotation(30); // turned
        sprite(pic, {-2.3f, -3}, {2, 2.4f}, {0.9f, 0.6f, 1, 0.8f})
            .entity()
            .transform()
            .setRotation(-70); // off the left
        SpriteRenderer& mirrored =
            sprite(pic, {2.2f, -4.6f}, {1.5f, 1.5f}, {0.5f, 1, 0.7f, 0.9f}); // off the bottom right
        mirrored.flipX = true;
        sprite(white, {0, 4.8f}, {3, 1}, {0.2f, 0.9f, 0.4f, 1}); // opaque, off the top
        sprite(white, {0.5f, 0}, {2, 3}, {1, 1, 0.2f, 0.5f}, 1); // translucent, over the turned one
        auto& band = engine.scene().createEntity("Line").addComponent<LineRenderer>(); // plain triangles
        band.points = {{-4, -8, 0}, {1, 0, 0}, {3, 7, 0}};
        band.startWidth = 1.5f;
        band.endWidth = 0.5f;
        band.setColors({1, 0, 0, 0.6f}, {0, 1, 1, 0.2f});
        // The same scene through a painter that leaves every pixel to SDL, three frames like ours.
        SDL_Surface* sdlSurface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, Format);
        SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(sdlSurface);
        auto sdlFrame = [&] {
            FramePainter sdlPainter{sdlRenderer};
            for (int i = 0; i < 3; ++i) {
                sdlPainter.paint(engine, kW, kH);
                SDL_RenderPresent(sdlRenderer);
            }
            return pixelsOf(sdlSurface);
        };
        const std::vector<Rgba> sdls = sdlFrame();
        frame();
        frame();
        ASSERT_NE(painter.scene().textures().target(), nullptr); // drawing straight into the picture
        EXPECT_EQ(largestDifference(frame(), sdls), 0);
        // A clip rectangle on the renderer (which direct drawing does not know) hands every pixel
        // back to SDL, so it is kept.
        const SDL_Rect clip{20, 30, 50, 90};
        SDL_RenderSetClipRect(sdlRenderer, &clip);
        const std::vector<Rgba> clipped = sdlFrame();
        SDL_RenderSetClipRect(renderer, &clip);
        frame();
        EXPECT_EQ(painter.scene().textures().target(), nullptr);
        frame();
        EXPECT_EQ(largestDifference(frame(), clipped), 0);
        SDL_DestroyRenderer(sdlRenderer);
        SDL_FreeSurface(sdlSurface);
    }
};
using FastDrawingTest = FastDrawingOn<SDL_PIXELFORMAT_ARGB8888>;
using FastDrawingOnAWindowTest = FastDrawingOn<SDL_PIXELFORMAT_RGB888>;

} // namespace

TEST(Covers, TellsWhetherRectanglesFillTheScreen) {
    struct Case {
        std::vector<SDL_Rect> rects;
        bool covered;
    };
    const Case cases[] = {
        {{}, false},
        {{{0, 0, 100, 200}}, true},
        {{{-40, -40, 300, 300}}, true},                 // larger than the screen
        {{{0, 0, 100, 100}, {0, 100, 100, 100}}, true}, // two halves meeting exactly
        {{{0, 0, 100, 99}, {0, 100, 100, 100}}, false}, // a row left between them
        {{{0, 0, 60, 200}, {50, 0, 50, 150}}, false},   // the bottom-right corner open
        {{{-30, -30, 86, 86}, {56, -30, 86, 86}, {-30, 56, 86, 86}, {56, 56, 86, 86}, {-30, 142, 172, 86}},
         true}, // backdrop tiles around the view
    };
    for (const Case& c : cases)
        EXPECT_EQ(covers(c.rects, 100, 200), c.covered) << c.rects.size() << " rectangles";
}

TEST_F(FastDrawingTest, PreparedCopiesLookLikeSdlsOwnScaledTintedMirroredCopies) {
    SpriteHandle pic = halves();
    sprite(pic, {-1.2f, 2}, {3.3f, 2.1f}, {1, 1, 1, 1});              // scaled
    sprite(pic, {1.5f, -1}, {2.6f, 2.6f}, {1, 0.8f, 0.3f, 0.7f});     // scaled, tinted, translucent
    sprite(pic, {0, -3}, {2.6f, 2.6f}, {0.5f, 1, 1, 1}).flipX = true; // mirrored and tinted
    sprite(white, {-2, -1}, {3, 2.5f}, {0.2f, 0.9f, 0.4f, 0.5f});
    sprite(pic, {2.4f, 4.6f}, {3, 3}, {1, 1, 1, 1}); // reaching past the top and right edges
    // All larger than 48 x 48 pixels, so the first frame draws SDL's own copies.
    const std::vector<Rgba> first = frame();
    const std::vector<Rgba> second = frame();
    const std::vector<Rgba> third = frame(); // from prepared copies
    EXPECT_GE(painter.scene().textures().preparedCount(), 5);
    EXPECT_LE(largestDifference(first, third), 4);
    EXPECT_EQ(largestDifference(second, third), 0);
}

TEST_F(FastDrawingTest, SmallCopiesArePreparedAtOnceAndLargeOnesWhenAskedForAgain) {
    sprite(white, {-2, 0}, {2, 2}, {1, 0.5f, 0, 0.8f}); // 40 x 40 pixels
    sprite(white, {2, 0}, {3, 3}, {1, 0.5f, 0, 0.8f});  // 60 x 60 pixels
    frame();
    EXPECT_EQ(painter.scene().textures().preparedCount(), 1);
    frame();
    EXPECT_EQ(painter.scene().textures().preparedCount(), 2);
}

TEST_F(FastDrawingTest, TheClearIsLeftOutOnlyUnderAnOpaqueBackdropThatFillsTheScreen) {
    SpriteRenderer& red = sprite(white, {0, 0}, {20, 20}, {1, 0, 0, 1}, -10);
    frame();
    EXPECT_EQ(at(50, 100), (Rgba{255, 0, 0, 255}));
    // Translucent: the background must be cleared beneath it, the old red never showing.
    red.color = {1, 1, 1, 0.5f};
    frame();
    EXPECT_NEAR(at(50, 100).r, 128, 2);
    EXPECT_NEAR(at(50, 100).b, 255, 2);
    // Opaque but short of the screen's edge: the rest shows the background.
    red.color = {0, 1, 0, 1};
    red.size = {4.9f, 9.9f};
    frame();
    EXPECT_EQ(at(50, 100), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(at(0, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(at(99, 199), (Rgba{0, 0, 255, 255}));
    // Gone: the whole picture is the background again.
    red.shown = false;
    frame();
    EXPECT_EQ(at(50, 100), (Rgba{0, 0, 255, 255}));
}

TEST_F(FastDrawingTest, ATranslucentBandBlendsOverWhatLiesBeneathWithoutSeams) {
    Entity& e = engine.scene().createEntity("Line");
    auto& line = e.addComponent<LineRenderer>();
    // A diagonal band: its quads' triangles share edges across the band and along it.
    line.points = {{-3, -6, 0}, {0, 0, 0}, {3, 6, 0}};
    line.startWidth = line.endWidth = 2.0f;
    line.setColors({1, 0, 0, 0.5f}, {1, 0, 0, 0.5f});
    frame();
    // Half red over the blue background, the same on every pixel well inside the band.
    for (int y = 30; y <= 170; ++y) {
        const int x = 50 + (100 - y) / 2; // on the band's middle line
        for (int dx = -8; dx <= 8; ++dx) {
            const Rgba p = at(x + dx, y);
            ASSERT_NEAR(p.r, 128, 2) << x + dx << ", " << y;
            ASSERT_NEAR(p.b, 128, 2) << x + dx << ", " << y;
            ASSERT_GE(p.a, 250) << x + dx << ", " << y; // SDL rounds the stacked alpha
        }
    }
    EXPECT_EQ(at(5, 5), (Rgba{0, 0, 255, 255})); // away from the band
}

TEST_F(FastDrawingTest, PixelsOnTheEdgeTwoTrianglesShareAreBlendedOnce) {
    Entity& e = engine.scene().createEntity("Line");
    auto& line = e.addComponent<LineRenderer>();
    // One 20 x 20 pixel square from (40, 90) to (60, 110): its diagonal runs through pixel centres.
    line.points = {{-0.5f, 0, 0}, {0.5f, 0, 0}};
    line.startWidth = line.endWidth = 1.0f;
    line.setColors({1, 0, 0, 0.5f}, {1, 0, 0, 0.5f});
    frame();
    for (int y = 90; y < 110; ++y)
        for (int x = 40; x < 60; ++x) {
            ASSERT_NEAR(at(x, y).r, 128, 2) << x << ", " << y;
            ASSERT_NEAR(at(x, y).b, 128, 2) << x << ", " << y;
        }
    EXPECT_EQ(at(39, 100), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(at(60, 100), (Rgba{0, 0, 255, 255}));
}

TEST_F(FastDrawingTest, DrawingStraightIntoThePictureLooksLikeSdlsOwnDrawing) {
    expectStraightDrawingLikeSdls();
}

TEST_F(FastDrawingOnAWindowTest, DrawingStraightIntoAnRgbWindowLooksLikeSdlsOwnDrawing) {
    expectStraightDrawingLikeSdls();
}
