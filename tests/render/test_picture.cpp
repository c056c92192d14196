#include "core/log.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/render/camera.h"
#include "engine/render/frame_painter.h"
#include "engine/render/line_renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;

namespace {

// A 100 x 200 picture of a camera of size 5: 20 pixels per world unit, the origin at (50, 100).
struct PictureTest : ::testing::Test {
    Registry registry;
    Engine engine{registry, EngineConfig{LC_CONTENT_DIR, 1}};
    SpriteHandle white = Resources::addSprite("test/white");
    SDL_Surface* picture = nullptr;

    PictureTest() {
        Entity& rig = engine.scene().createEntity("Camera");
        rig.transform().setPosition({0, 0, -10});
        auto& cam = rig.addComponent<Camera>();
        cam.orthographicSize = 5.0f;
        cam.backgroundColor = {0, 0, 1};
    }
    ~PictureTest() override {
        if (picture) SDL_FreeSurface(picture);
    }
    SpriteRenderer& square(core::Vec2 at, float side, core::Color c, int order = 0) {
        Entity& e = engine.scene().createEntity("Square");
        e.transform().setPosition({at, 0});
        auto& s = e.addComponent<SpriteRenderer>();
        s.sprite = white;
        s.size = {side, side};
        s.color = c;
        s.sortingOrder = order;
        return s;
    }
    void paint() {
        std::string error;
        picture = paintPicture(
            100, 200, [&](SDL_Renderer* r) { FramePainter(r).paint(engine, 100, 200); }, error);
        ASSERT_NE(picture, nullptr) << error;
    }
    Rgba at(int x, int y) { return pixelAt(picture, x, y); }
};

constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};

} // namespace

TEST_F(PictureTest, ASpriteShowsItsTintWhereItStandsAndTheBackgroundElsewhere) {
    square({0, 0}, 2.0f, {1, 0, 0});
    paint();
    EXPECT_EQ(at(50, 100), kRed);
    EXPECT_EQ(at(35, 85), kRed);
    EXPECT_EQ(at(25, 100), kBlue); // 1.25 units left of centre, outside the 2 x 2 square
    EXPECT_EQ(at(5, 5), kBlue);
}

TEST_F(PictureTest, AHigherSortingOrderDrawsOnTopWhateverTheCreationOrder) {
    square({0, 0}, 2.0f, {0, 1, 0}, 5);
    square({0, 0}, 4.0f, {1, 0, 0}, 1);
    paint();
    EXPECT_EQ(at(50, 100), kGreen);
    EXPECT_EQ(at(50, 65), kRed);
}

TEST_F(PictureTest, HiddenSpritesAndSpritesOutsideTheViewDrawNothing) {
    square({0, 0}, 2.0f, {1, 0, 0}).shown = false;
    square({0, 20}, 2.0f, {0, 1, 0});
    std::string error;
    int drawn = -1;
    picture = paintPicture(
        100, 200,
        [&](SDL_Renderer* r) {
            FramePainter p(r);
            p.paint(engine, 100, 200);
            drawn = p.scene().drawnCount();
        },
        error);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(at(50, 100), kBlue);
    EXPECT_EQ(drawn, 0);
}

TEST_F(PictureTest, ALineIsDrawnWithItsGradientFromEndToEnd) {
    Entity& e = engine.scene().createEntity("Line");
    auto& line = e.addComponent<LineRenderer>();
    line.points = {{-2, 4, 0}, {2, 4, 0}};
    line.startWidth = line.endWidth = 1.0f;
    line.setColors({1, 0, 0}, {0, 1, 0});
    paint();
    // y = 4 is pixel row 20; the ends are at x = 10 and x = 90.
    Rgba left = at(12, 20), right = at(88, 20), mid = at(50, 20);
    EXPECT_GT(left.r, 240);
    EXPECT_LT(left.g, 15);
    EXPECT_GT(right.g, 240);
    EXPECT_LT(right.r, 15);
    EXPECT_NEAR(mid.r, 128, 8);
    EXPECT_NEAR(mid.g, 128, 8);
    EXPECT_EQ(at(50, 5), kBlue); // above the band
}

TEST_F(PictureTest, AMirroredEntityShowsItsPictureMirrored) {
    // A picture with a red left half and a green right half.
    auto dir =
        std::filesystem::temp_directory_path() / ("lavaclimb_picture_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "test");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect leftHalf{0, 0, 50, 100}, rightHalf{50, 0, 50, 100};
    SDL_FillRect(s, &leftHalf, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &rightHalf, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, (dir / "test/halves.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    Resources::setRoot(dir);

    Entity& e = engine.scene().createEntity("Halves");
    auto& sr = e.addComponent<SpriteRenderer>();
    sr.sprite = Resources::sprite("test/halves");
    ASSERT_NE(sr.sprite, nullptr);
    e.transform().setLocalScale({-2, 2, 1});
    paint();
    EXPECT_EQ(at(40, 100), kGreen); // left of centre shows the right half
    EXPECT_EQ(at(60, 100), kRed);
    EXPECT_NEAR(sr.naturalSize().x, 1.0f, 1e-6f); // 100 pixels at 100 per unit
    Resources::setRoot("assets");
}

TEST_F(PictureTest, ACorruptPictureIsReportedAndDrawsNothing) {
    auto dir =
        std::filesystem::temp_directory_path() / ("lavaclimb_picture_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "test");
    {
        std::FILE* f = std::fopen((dir / "test/broken.png").string().c_str(), "wb");
        std::fputs("not a png", f);
        std::fclose(f);
    }
    Resources::setRoot(dir);
    Entity& e = engine.scene().createEntity("Broken");
    auto& sr = e.addComponent<SpriteRenderer>();
    sr.sprite = Resources::sprite("test/broken");
    ASSERT_NE(sr.sprite, nullptr);
    paint();
    EXPECT_EQ(at(50, 100), kBlue);
    Resources::setRoot("assets");
}

// A picture's declared size is checked before it is unpacked: a small file declaring 20,000 x
// 20,000 pixels (1.6 GB unpacked) is refused, as is a file that is no PNG.
struct PictureFile {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    const char* says;
};

class PictureFiles : public PictureTest, public ::testing::WithParamInterface<PictureFile> {};

std::string pngHeader(std::uint32_t w, std::uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            s += static_cast<char>((v >> shift) & 0xff);
    s += std::string("\x01\x00\x00\x00\x00", 5); // 1-bit grey: a few kilobytes could hold it all
    return s + std::string(400, '\0');
}

TEST_P(PictureFiles, AreRefusedBeforeDecodingAndDrawNothing) {
    auto dir =
        std::filesystem::temp_directory_path() / ("lavaclimb_picture_files_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "test");
    GetParam().make(dir / "test/hostile.png");
    Resources::setRoot(dir);
    Entity& e = engine.scene().createEntity("Hostile");
    auto& sr = e.addComponent<SpriteRenderer>();
    sr.sprite = Resources::sprite("test/hostile");
    ASSERT_NE(sr.sprite, nullptr);
    core::LogCapture log;
    paint();
    EXPECT_EQ(at(50, 100), kBlue);
    EXPECT_TRUE(log.contains(core::LogLevel::Error, GetParam().says));
    Resources::setRoot("assets");
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureFiles,
    ::testing::Values(PictureFile{"DeclaringTwentyThousandSquare",
                                  [](const std::filesystem::path& f) {
                                      std::ofstream(f, std::ios::binary) << pngHeader(20000, 20000);
                                  },
                                  "20000 x 20000 pixels, more than the 16777216 a picture may have"},
                      PictureFile{"DeclaringAWideStrip",
                                  [](const std::filesystem::path& f) {
                                      std::ofstream(f, std::ios::binary) << pngHeader(4294967295u, 1);
                                  },
                                  "more than the 16777216"},
                      PictureFile{
                          "NoPngAtAll",
                          [](const std::filesystem::path& f) { std::ofstream(f) << "GIF89a and more"; },
                          "not a PNG picture"}),
    [](const auto& info) { return std::string(info.param.name); });
