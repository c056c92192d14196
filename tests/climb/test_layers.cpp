// The layer numbers the game's code tests are the ones the content names.

#include "climb/layers.h"
#include "engine/physics/layer_matrix.h"

#include <gtest/gtest.h>

namespace {

TEST(Layers, TheCodesLayersAreTheOnesThePhysicsFileNames) {
    const auto layers = engine::LayerMatrix::load(std::filesystem::path(LC_CONTENT_DIR) / "physics.json");
    EXPECT_EQ(layers.layerNamed("Ball"), climb::kBallLayer);
    EXPECT_EQ(layers.layerNamed("Camera"), climb::kCameraLayer);
}

} // namespace
