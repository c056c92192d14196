#include "engine/render/camera.h"
#include "support.h"

using namespace climbtest;

namespace {

class Rig : public ClimbTest {
protected:
    engine::Entity* target = nullptr;
    climb::Cameracode* rig = nullptr;
    engine::Camera* cam = nullptr;

    void build() {
        target = &scene().createEntity("Target");
        rig = &makeRig(*target);
        begin();
        cam = rig->cam.get();
    }
    core::Vec3 rigAt() { return rig->entity().transform().position(); }
};

} // namespace

TEST_F(Rig, AtRestTheRigSitsThreeAboveTheBallAtTheRestingZoom) {
    build();
    ASSERT_NE(cam, nullptr);
    rig->entity().transform().setPosition({0, 2.9f, 0});
    rig->frame(0.0f); // no time: the rig stays, the zoom follows the lag
    EXPECT_NEAR(cam->orthographicSize, 4.5f + 6.5f * (2.9f / 4.5f), 1e-4f);
    rig->entity().transform().setPosition({0, 3, 0});
    rig->frame(1.0f / 60.0f);
    EXPECT_NEAR(cam->orthographicSize, 4.5f + 6.5f * (2.0f / 3.0f), 1e-4f);
}

TEST_F(Rig, TheRigCoversThreeTimesTheFrameTimeOfTheGap) {
    build();
    target->transform().setPosition({10, 0, 0});
    const core::Vec3 c = rigAt();
    rig->frame(0.1f);
    const core::Vec3 expected = c + (core::Vec3{10, 3, 0} - c) * 0.3f;
    EXPECT_NEAR(rigAt().x, expected.x, 1e-4f);
    EXPECT_NEAR(rigAt().y, expected.y, 1e-4f);
    EXPECT_LE(cam->orthographicSize, 11.0f);
    rig->frame(0.5f); // 3 x 0.5 >= 1: it snaps onto the target
    EXPECT_NEAR(rigAt().x, 10.0f, 1e-5f);
    EXPECT_NEAR(rigAt().y, 3.0f, 1e-5f);
}

TEST_F(Rig, OnTheBallItNeitherMovesNorZoomsButExtraZoomStillEases) {
    build();
    rig->entity().transform().setPosition(target->transform().position());
    cam->orthographicSize = 7.0f;
    rig->sizecam = 4.0f;
    rig->frame(0.25f);
    EXPECT_EQ(cam->orthographicSize, 7.0f);
    EXPECT_EQ(rigAt(), target->transform().position());
    EXPECT_FLOAT_EQ(rig->sizeplus, 1.0f);
    rig->frame(0.25f);
    EXPECT_FLOAT_EQ(rig->sizeplus, 1.75f);
    rig->sizecam = 0.0f;
    rig->frame(0.5f);
    EXPECT_FLOAT_EQ(rig->sizeplus, 0.875f);
}

TEST_F(Rig, GadgetAndZoneOffsetsAddToTheTarget) {
    build();
    rig->decalcam2 = {2, 1, 0};
    rig->decalcam = {1, 0, 0};
    rig->frame(0.5f);
    EXPECT_NEAR(rigAt().x, 3.0f, 1e-5f);
    EXPECT_NEAR(rigAt().y, 4.0f, 1e-5f);
}

TEST_F(Rig, ZoomStaysBetweenTheBaseAndTheFullZoomOut) {
    build();
    rig->sizeplus = 2.0f;
    rig->sizeplus2 = 1.0f;
    rig->sizecam = 2.0f;
    rig->sizecam2 = 1.0f;
    for (float far : {0.0f, 1.0f, 4.0f, 100.0f}) {
        target->transform().setPosition({0, far, 0});
        rig->frame(1.0f / 60.0f);
        EXPECT_LE(cam->orthographicSize, 14.0f + 1e-4f);
        EXPECT_GE(cam->orthographicSize, 4.5f);
    }
}

TEST_F(Rig, CullingUsesAFixedBoxAndDisablingRestoresTheCamera) {
    build();
    engine::Entity& camEntity = *rig->entity().children().front();
    auto& culling = camEntity.addComponent<climb::Culling>();
    run(1);
    const auto expected = engine::Mat4::ortho(-18, 18, -15, 20, 0.001f, 5) * cam->worldToCameraMatrix();
    EXPECT_EQ(cam->cullingMatrix().m, expected.m);
    culling.setEnabled(false);
    const auto normal = cam->projectionMatrix() * cam->worldToCameraMatrix();
    EXPECT_EQ(cam->cullingMatrix().m, normal.m);
}
