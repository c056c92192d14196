// The run camera's fixed culling box, seen in a software-drawn picture.

#include "engine/render/camera.h"
#include "engine/render/frame_painter.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "support.h"

#include <SDL.h>

using namespace climbtest;

namespace {

constexpr engine::Rgba kBlue{0, 0, 255, 255};
constexpr engine::Rgba kRed{255, 0, 0, 255};

// A 200 x 200 picture of a camera of size 40: 2.5 pixels per world unit, wider and taller than the
// culling box (18 to each side, 15 below, 20 above), so the box alone decides what shows.
class Culled : public ClimbTest {
protected:
    engine::SpriteHandle white = engine::Resources::addSprite("test/white");
    engine::Camera* cam = nullptr;
    SDL_Surface* picture = nullptr;

    ~Culled() override {
        if (picture) SDL_FreeSurface(picture);
    }
    void camera(float z) {
        engine::Entity& e = scene().createEntity("Camera");
        e.transform().setPosition({0, 0, z});
        cam = &e.addComponent<engine::Camera>();
        cam->orthographicSize = 40.0f;
        cam->backgroundColor = {0, 0, 1};
        e.addComponent<climb::Culling>();
    }
    void square(core::Vec2 at) {
        engine::Entity& e = scene().createEntity("Square");
        e.transform().setPosition({at, 0});
        auto& s = e.addComponent<engine::SpriteRenderer>();
        s.sprite = white;
        s.size = {2, 2};
        s.color = {1, 0, 0};
    }
    int paint() {
        run(1);
        std::string error;
        int drawn = -1;
        picture = engine::paintPicture(
            200, 200,
            [&](SDL_Renderer* r) {
                engine::FramePainter p(r);
                p.paint(eng(), 200, 200);
                drawn = p.scene().drawnCount();
            },
            error);
        EXPECT_NE(picture, nullptr) << error;
        return drawn;
    }
    engine::Rgba at(int x, int y) { return engine::pixelAt(picture, x, y); }
};

} // namespace

TEST_F(Culled, ASpriteInsideTheBoxIsDrawnAndOnesOutsideAreNot) {
    camera(-2.5f);
    square({0, 10});  // inside: 10 above the camera
    square({0, -25}); // 25 below, past the 15 of the box
    square({0, 30});  // 30 above, past its 20
    square({-25, 0}); // 25 to the left, past its 18
    EXPECT_EQ(paint(), 1);
    EXPECT_EQ(at(100, 75), kRed);
    EXPECT_EQ(at(100, 162), kBlue);
    EXPECT_EQ(at(100, 25), kBlue);
    EXPECT_EQ(at(37, 100), kBlue);
}

TEST_F(Culled, ACameraTenUnitsBehindThePlayPlaneCullsTheWholeWorld) {
    // The box reaches only 5 units in front of the camera, so the usual z = -10 sees nothing.
    camera(-10.0f);
    square({0, 10});
    EXPECT_EQ(paint(), 0);
    EXPECT_EQ(at(100, 75), kBlue);
    // Without the box the same camera draws it.
    cam->entity().getComponent<climb::Culling>()->setEnabled(false);
    SDL_FreeSurface(picture);
    picture = nullptr;
    EXPECT_EQ(paint(), 1);
    EXPECT_EQ(at(100, 75), kRed);
}
