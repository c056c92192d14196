#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/render/camera.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

struct CameraTest : ::testing::Test {
    Registry registry;
    Engine engine{registry, EngineConfig{LC_CONTENT_DIR, 1}};
    Entity& rig = engine.scene().createEntity("Camera");
    Camera& cam = rig.addComponent<Camera>();

    CameraTest() {
        rig.transform().setPosition({0, 0, -10});
        cam.orthographicSize = 5.0f;
        cam.setAspect(0.5f);
    }
    static Bounds box(float x, float y, float half, float z = 0.0f) {
        Bounds b;
        b.add({x - half, y - half});
        b.add({x + half, y + half});
        b.z = z;
        return b;
    }
};

} // namespace

TEST_F(CameraTest, TheSizeIsHalfTheViewHeightInWorldUnits) {
    // 10 units tall, 5 wide on a 100 x 200 picture: 20 pixels per unit, centred on the camera.
    core::Vec2 top = cam.worldToScreen({0, 5, 0}, 100, 200);
    core::Vec2 right = cam.worldToScreen({2.5f, 0, 0}, 100, 200);
    EXPECT_NEAR(top.x, 50.0f, 1e-3f);
    EXPECT_NEAR(top.y, 0.0f, 1e-3f);
    EXPECT_NEAR(right.x, 100.0f, 1e-3f);
    EXPECT_NEAR(right.y, 100.0f, 1e-3f);
    core::Vec2 back = cam.screenToWorld({75, 50}, 100, 200);
    EXPECT_NEAR(back.x, 1.25f, 1e-4f);
    EXPECT_NEAR(back.y, 2.5f, 1e-4f);
}

TEST_F(CameraTest, ATallerScreenKeepsTheViewWidthAndShowsMoreHeight) {
    // The view is 5 units wide at 1:2. With a narrowest aspect of 1:2, a 1:4 screen keeps those
    // 5 units across and shows 20 units of height; a wider screen keeps the height.
    cam.minAspect = 0.5f;
    struct Case {
        float aspect, halfWidth, halfHeight;
    };
    for (Case c : {Case{0.25f, 2.5f, 10.0f}, Case{0.5f, 2.5f, 5.0f}, Case{0.75f, 3.75f, 5.0f}}) {
        SCOPED_TRACE(c.aspect);
        cam.setAspect(c.aspect);
        const float h = 100.0f, w = h * c.aspect;
        EXPECT_NEAR(cam.worldToScreen({c.halfWidth, 0, 0}, w, h).x, w, 1e-3f);
        EXPECT_NEAR(cam.worldToScreen({0, c.halfHeight, 0}, w, h).y, 0.0f, 1e-3f);
        EXPECT_NEAR(cam.screenToWorld({w, 0}, w, h).y, c.halfHeight, 1e-4f);
    }
}

TEST_F(CameraTest, TheViewMatrixPutsWhatLiesAheadAtNegativeZ) {
    rig.transform().setPosition({3, 4, -10});
    core::Vec3 p = cam.worldToCameraMatrix().transformPoint({3, 5, 0});
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
    EXPECT_NEAR(p.z, -10.0f, 1e-5f);
}

TEST_F(CameraTest, OnlyWhatMeetsTheViewIsSeenByDefault) {
    EXPECT_TRUE(cam.sees(box(0, 0, 0.5f)));
    EXPECT_TRUE(cam.sees(box(2.8f, 0, 0.5f))); // overlaps the right edge
    EXPECT_FALSE(cam.sees(box(4.0f, 0, 0.5f)));
    EXPECT_FALSE(cam.sees(box(0, -6.0f, 0.5f)));
    EXPECT_FALSE(cam.sees(box(0, 0, 0.5f, -20.0f))); // behind the camera
}

TEST_F(CameraTest, ASetCullingMatrixReplacesTheViewUntilReset) {
    // A fixed box 18 units to each side, 15 below and 20 above, whatever the zoom.
    cam.setCullingMatrix(Mat4::ortho(-18, 18, -15, 20, 0.001f, 5.0f) * cam.worldToCameraMatrix());
    rig.transform().setPosition({0, 0, -1});
    cam.setCullingMatrix(Mat4::ortho(-18, 18, -15, 20, 0.001f, 5.0f) * cam.worldToCameraMatrix());
    EXPECT_TRUE(cam.sees(box(15, 0, 0.5f)));
    EXPECT_TRUE(cam.sees(box(0, 19, 0.5f)));
    EXPECT_FALSE(cam.sees(box(0, -17, 0.5f)));
    EXPECT_FALSE(cam.sees(box(0, 0, 0.1f, 10.0f))); // beyond the far plane of 5
    cam.resetCullingMatrix();
    EXPECT_FALSE(cam.sees(box(15, 0, 0.5f)));
    EXPECT_TRUE(cam.sees(box(0, 0, 0.5f, 10.0f)));
}

// A view of no height, set by code, still maps the world to finite pixels and back.
TEST(CameraSize, ASizeOfZeroSetByCodeGivesFinitePixels) {
    engine::Registry registry;
    engine::Engine engine{registry, engine::EngineConfig{LC_CONTENT_DIR, 1}};
    engine::Entity& rig = engine.scene().createEntity("Camera");
    auto& cam = rig.addComponent<engine::Camera>();
    cam.minAspect = 0.5f;
    cam.setAspect(0.25f);
    for (float size : {0.0f, -3.0f}) {
        cam.orthographicSize = size;
        const core::Vec2 p = cam.worldToScreen({0.001f, 0.001f, 0.0f}, 100, 200);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << size;
        const core::Vec2 w = cam.screenToWorld({10, 10}, 100, 200);
        EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y)) << size;
    }
}

// Clip planes that meet or cross, set in a scene file, still give a finite view of what lies just
// beyond the near plane.
TEST_F(CameraTest, ClipPlanesThatMeetStillGiveAFiniteView) {
    for (auto [nearPlane, farPlane] : {std::pair{5.0f, 5.0f}, std::pair{8.0f, 2.0f}}) {
        cam.nearClip = nearPlane;
        cam.farClip = farPlane;
        const Mat4 m = cam.projectionMatrix();
        for (int i = 0; i < 16; ++i)
            EXPECT_TRUE(std::isfinite(m.m[i])) << nearPlane << " " << farPlane;
        EXPECT_TRUE(cam.sees(box(0, 0, 0.5f, nearPlane - 10.0f + Camera::kMinDepth * 0.5f)));
    }
}
