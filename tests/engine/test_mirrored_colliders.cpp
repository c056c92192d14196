// Collider shapes follow the world geometry: scale and mirroring move the region they occupy.

#include "engine/entity.h"
#include "support.h"

#include <algorithm>

namespace test {
namespace {

bool hits(engine::PhysicsWorld& w, core::Vec2 at, const engine::Collider& c) {
    auto found = w.overlapPoint(at);
    return std::find(found.begin(), found.end(), &c) != found.end();
}

class MirroredColliders : public EngineTest {
protected:
    void SetUp() override { physics().setGravity({0, 0}); }
};

TEST_F(MirroredColliders, ABoxWithAnOffsetUnderXScaleMinusOneOccupiesTheMirroredRegion) {
    engine::Entity& e = entity("Box", {0, 0});
    e.transform().setLocalScale({-1, 1, 1});
    engine::BoxCollider& b = box(e, {1, 1});
    b.offset = {1, 0}; // locally x in [0.5, 1.5]
    eng().frame(0.02);
    EXPECT_TRUE(hits(physics(), {-1.0f, 0.0f}, b));
    EXPECT_FALSE(hits(physics(), {1.0f, 0.0f}, b));
}

TEST_F(MirroredColliders, APolygonUnderAMirroredParentIsMirroredOnItsBody) {
    // A right triangle with its long leg along +x, on a dynamic body under a mirrored parent.
    engine::Entity& parent = entity("Parent", {10, 0});
    parent.transform().setLocalScale({-1, 1, 1});
    engine::Entity& e = entity("Wedge", {10, 0}, &parent);
    body(e);
    auto& poly = e.addComponent<engine::PolygonCollider>();
    poly.paths = {{{0, 0}, {2, 0}, {0, 1}}};
    eng().frame(0.02);
    EXPECT_TRUE(hits(physics(), {8.5f, 0.1f}, poly));
    EXPECT_FALSE(hits(physics(), {11.5f, 0.1f}, poly));
    EXPECT_FALSE(hits(physics(), {9.5f, 0.9f}, poly)) << "above the slope";
}

TEST_F(MirroredColliders, MirroringAfterTheFirstStepRebuildsTheShapes) {
    engine::Entity& e = entity("Box", {0, 0});
    engine::BoxCollider& b = box(e, {1, 1});
    b.offset = {1, 0};
    eng().frame(0.02);
    ASSERT_TRUE(hits(physics(), {1.0f, 0.0f}, b));
    e.transform().setLocalScale({-2, 1, 1}); // now x in [-3, -1]
    eng().frame(0.02);
    EXPECT_TRUE(hits(physics(), {-2.5f, 0.0f}, b));
    EXPECT_FALSE(hits(physics(), {1.0f, 0.0f}, b));
}

TEST_F(MirroredColliders, MirroringAndMovingABodyInOneFrameBuildsTheShapesWhereItNowIs) {
    engine::Entity& e = entity("Flipper", {-5, 0});
    body(e, engine::BodyType::Kinematic);
    engine::BoxCollider& b = box(e, {1, 1});
    b.offset = {1, 0};
    eng().frame(0.02);
    ASSERT_TRUE(hits(physics(), {-4.0f, 0.0f}, b));
    e.transform().setPosition({5, 0, 0});
    e.transform().setLocalScale({-1, 1, 1});
    eng().frame(0.02);
    EXPECT_TRUE(hits(physics(), {4.0f, 0.0f}, b));
    EXPECT_FALSE(hits(physics(), {6.0f, 0.0f}, b));
    EXPECT_FALSE(hits(physics(), {-4.0f, 0.0f}, b));
}

TEST_F(MirroredColliders, ACircleKeepsItsRadiusUnderAMirror) {
    engine::Entity& e = entity("Ball", {0, 0});
    e.transform().setLocalScale({-2, 2, 1});
    engine::CircleCollider& c = circle(e, 0.5f);
    c.offset = {1, 0}; // centre at x = -2, radius 1
    eng().frame(0.02);
    EXPECT_TRUE(hits(physics(), {-2.9f, 0.0f}, c));
    EXPECT_FALSE(hits(physics(), {2.0f, 0.0f}, c));
}

} // namespace
} // namespace test
