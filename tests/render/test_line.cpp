#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct LineTest : ::testing::Test {
    Registry registry;
    Engine engine{registry, EngineConfig{LC_CONTENT_DIR, 1}};
    Entity& e = engine.scene().createEntity("Line");
    LineRenderer& line = e.addComponent<LineRenderer>();
};

} // namespace

TEST_F(LineTest, TheBakedBandAlternatesEdgesInTheOrderOfThePoints) {
    line.points = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
    line.startWidth = line.endWidth = 1.0f;
    Mesh mesh;
    line.bakeMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        float wantY = i % 2 == 0 ? 0.5f : -0.5f; // even on the left edge, odd on the right
        EXPECT_NEAR(mesh.vertices[i].y, wantY, 1e-5f);
        EXPECT_NEAR(mesh.vertices[i].x, 2.0f * static_cast<float>(i / 2), 1e-5f);
    }
}

TEST_F(LineTest, TheBakedBandHasTheEntityRotationAndScaleButNotItsPosition) {
    e.transform().setPosition({10, 20, 0});
    e.transform().setLocalRotation(90.0f);
    e.transform().setLocalScale({2, 2, 1});
    line.useWorldSpace = false;
    line.points = {{0, 0, 0}, {1, 0, 0}};
    line.startWidth = line.endWidth = 0.5f;
    Mesh mesh;
    line.bakeMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // Local +x becomes world +y, twice as long; the width stays in world units.
    EXPECT_NEAR(mesh.vertices[2].x, -0.25f, 1e-4f);
    EXPECT_NEAR(mesh.vertices[2].y, 2.0f, 1e-4f);
    EXPECT_NEAR(mesh.vertices[3].x, 0.25f, 1e-4f);
    EXPECT_NEAR(mesh.vertices[3].y, 2.0f, 1e-4f);
}

TEST_F(LineTest, ColoursFollowTheGradientByDistanceAlongTheLine) {
    line.points = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}};
    line.setColors({0, 0, 0, 1}, {1, 1, 1, 0});
    auto band = line.band();
    ASSERT_EQ(band.size(), 6u);
    EXPECT_NEAR(band[0].color.r, 0.0f, 1e-5f);
    EXPECT_NEAR(band[2].color.r, 0.25f, 1e-5f); // a quarter of the length
    EXPECT_NEAR(band[3].color.a, 0.75f, 1e-5f);
    EXPECT_NEAR(band[5].color.r, 1.0f, 1e-5f);
}

TEST_F(LineTest, ABandNeedsTwoPointsAndWidensFromStartToEnd) {
    line.points = {{0, 0, 0}};
    EXPECT_TRUE(line.band().empty());
    line.points = {{0, 0, 0}, {0, 3, 0}};
    line.startWidth = 0.2f;
    line.endWidth = 1.0f;
    auto band = line.band();
    EXPECT_NEAR(core::distance(band[0].position, band[1].position), 0.2f, 1e-5f);
    EXPECT_NEAR(core::distance(band[2].position, band[3].position), 1.0f, 1e-5f);
}

TEST_F(LineTest, AScrollingTextureMovesItsCoordinatesWithTime) {
    line.points = {{0, 0, 0}, {1, 0, 0}};
    line.textureScroll = {-1.0f, 0.0f};
    auto band = line.band(0.5f);
    EXPECT_NEAR(band[0].uv.x, -0.5f, 1e-5f);
    EXPECT_NEAR(band[2].uv.x, 0.5f, 1e-5f);
    EXPECT_EQ(line.texture("_MainTex"), nullptr);
}
