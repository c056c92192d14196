// Transforms: composition through parents and the mirroring rule.

#include "engine/entity.h"
#include "support.h"

#include <cmath>

namespace test {
namespace {

constexpr float kTol = 1e-4f;

void expectNear(core::Vec2 a, core::Vec2 b) {
    EXPECT_NEAR(a.x, b.x, kTol);
    EXPECT_NEAR(a.y, b.y, kTol);
}

core::Vec2 unitAt(float degrees) {
    float r = degrees * 3.14159265f / 180.0f;
    return {std::cos(r), std::sin(r)};
}

struct RotationCase {
    const char* name;
    core::Vec3 parentScale;
    float parentRotation;
    float localRotation;
    float worldRotation;
};

class MirroredRotation : public EngineTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(MirroredRotation, WorldRotationFollowsTheMirrorRule) {
    const RotationCase& c = GetParam();
    engine::Entity& parent = entity("Parent", {0, 0});
    parent.transform().setLocalScale(c.parentScale);
    parent.transform().setLocalRotation(c.parentRotation);
    engine::Entity& child = entity("Child", {0, 0}, &parent);
    child.transform().setLocalRotation(c.localRotation);
    EXPECT_NEAR(child.transform().rotation(), c.worldRotation, kTol);
    expectNear(child.transform().right(), unitAt(c.worldRotation));
    expectNear(child.transform().up(), unitAt(c.worldRotation + 90.0f));
    EXPECT_NEAR(child.transform().up().length(), 1.0f, kTol);
}

INSTANTIATE_TEST_SUITE_P(Transform, MirroredRotation,
                         ::testing::Values(RotationCase{"Plain", {1, 1, 1}, 30, 10, 40},
                                           RotationCase{"MirroredInX", {-1, 1, 1}, 30, 10, 20},
                                           RotationCase{"MirroredInY", {2, -1, 1}, 30, 10, 20},
                                           RotationCase{"MirroredTwice", {-1, -1, 1}, 30, 10, 40},
                                           RotationCase{"ScaledNotMirrored", {3, 0.5f, 1}, -45, 15, -30}),
                         [](const auto& info) { return std::string(info.param.name); });

class Transform : public EngineTest {};

TEST_F(Transform, RotationUnderTwoMirroredAncestorsAddsAgain) {
    // Grandparent mirrors and parent mirrors back: the child's parent is not mirrored.
    engine::Entity& g = entity("G", {0, 0});
    g.transform().setLocalScale({-1, 1, 1});
    g.transform().setLocalRotation(50);
    engine::Entity& p = entity("P", {0, 0}, &g);
    p.transform().setLocalScale({-1, 1, 1});
    p.transform().setLocalRotation(20);
    engine::Entity& c = entity("C", {0, 0}, &p);
    c.transform().setLocalRotation(5);
    EXPECT_NEAR(p.transform().rotation(), 30.0f, kTol);
    EXPECT_FALSE(p.transform().mirrored());
    EXPECT_NEAR(c.transform().rotation(), 35.0f, kTol);
}

TEST_F(Transform, LossyScaleIsTheSignedProductUpTheChain) {
    engine::Entity& parent = entity("Parent", {0, 0});
    parent.transform().setLocalScale({-1, 2, 1});
    engine::Entity& child = entity("Child", {0, 0}, &parent);
    child.transform().setLocalScale({2, -3, 0.5f});
    EXPECT_EQ(child.transform().lossyScale(), (core::Vec3{-2, -6, 0.5f}));
    EXPECT_FALSE(child.transform().mirrored()) << "two mirrors cancel";
    EXPECT_TRUE(parent.transform().mirrored());
}

TEST_F(Transform, AChildOfAMirroredParentSitsOnTheMirroredSide) {
    engine::Entity& parent = entity("Parent", {1, 1});
    parent.transform().setLocalScale({-1, 1, 1});
    engine::Entity& child = entity("Child", {0, 0}, &parent);
    child.transform().setLocalPosition({2, 0.5f, 0});
    expectNear(child.transform().position().xy(), {-1, 1.5f});
    expectNear(parent.transform().inverseTransformPoint({-1, 1.5f}), {2, 0.5f});
}

TEST_F(Transform, SettingTheWorldPoseUnderAMirroredParentRoundTrips) {
    engine::Entity& parent = entity("Parent", {3, -2});
    parent.transform().setLocalScale({-2, 1, 1});
    parent.transform().setLocalRotation(25);
    engine::Entity& child = entity("Child", {0, 0}, &parent);
    child.transform().setPosition({4, 5, 0});
    child.transform().setRotation(70);
    expectNear(child.transform().position().xy(), {4, 5});
    EXPECT_NEAR(child.transform().rotation(), 70.0f, kTol);
}

} // namespace
} // namespace test

namespace test {
namespace {

class DeepTransform : public EngineTest {};

// Each level reads its parent's frame once: a chain 200 deep is as quick as its depth, and its
// world values are what the levels add up to.
TEST_F(DeepTransform, AChainHundredsDeepComposesInItsDepth) {
    engine::Entity* parent = nullptr;
    for (int i = 0; i < 200; ++i) {
        parent = &entity("Level", {0.0f, 0.0f}, parent);
        parent->transform().setLocalPosition({0.5f, 0.0f, 0.0f});
    }
    EXPECT_NEAR(parent->transform().position().x, 100.0f, 1e-2f);
    EXPECT_NEAR(parent->transform().rotation(), 0.0f, kTol);
    parent->transform().setPosition({3.0f, 4.0f, 0.0f});
    expectNear(parent->transform().position().xy(), {3.0f, 4.0f});
}

} // namespace
} // namespace test
