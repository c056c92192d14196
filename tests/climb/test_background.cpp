#include "climb/background.h"
#include "core/random.h"
#include "support.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

using namespace climbtest;

namespace {

class BackgroundTest : public ClimbTest {
protected:
    climb::Background* bg = nullptr;
    engine::Entity* rig = nullptr;
    engine::Entity* tile[3][3] = {}; // [row from the top][column from the left]
    engine::Entity* centre = nullptr;

    void build() {
        rig = &scene().createEntity("Rig");
        engine::Entity& root = scene().createEntity("Background");
        bg = &root.addComponent<climb::Background>();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const char name[] = {'T', static_cast<char>('0' + r), static_cast<char>('0' + c), 0};
                tile[r][c] = &scene().createEntity(name, &root);
                tile[r][c]->transform().setLocalPosition(
                    {8.0f * static_cast<float>(c - 1), 8.0f * static_cast<float>(1 - r), 0});
            }
        centre = &scene().createEntity("Centre", &root);
        auto row = [&](int r) { return climb::Background::Tiles{*tile[r][0], *tile[r][1], *tile[r][2]}; };
        auto col = [&](int c) { return climb::Background::Tiles{*tile[0][c], *tile[1][c], *tile[2][c]}; };
        bg->up = row(0);
        bg->horizontal = row(1);
        bg->down = row(2);
        bg->left = col(0);
        bg->vertical = col(1);
        bg->right = col(2);
        bg->mainCamera = *rig;
        bg->Centre = *centre;
        begin();
    }
    void cameraAt(float x, float y) { rig->transform().setPosition({x, y, 0}); }
    core::Vec3 at(engine::Entity* e) { return e->transform().position(); }

    // The nine tiles sit edge to edge around Centre, and each row and column list holds the tiles
    // that really lie in that row or column.
    void expectWholeBlock() {
        const core::Vec3 c = at(centre);
        const float s = 2.0f * static_cast<float>(bg->decal);
        const climb::Background::Tiles* rows[3] = {&bg->up, &bg->horizontal, &bg->down};
        const climb::Background::Tiles* cols[3] = {&bg->left, &bg->vertical, &bg->right};
        std::set<std::pair<long, long>> cells;
        for (int r = 0; r < 3; ++r) {
            ASSERT_EQ(rows[r]->size(), 3u);
            for (const auto& t : *rows[r]) {
                ASSERT_TRUE(t);
                EXPECT_NEAR(at(t.get()).y, c.y + s * static_cast<float>(1 - r), 1e-3f) << t->name();
                cells.insert(
                    {std::lround((at(t.get()).x - c.x) / s), std::lround((at(t.get()).y - c.y) / s)});
            }
        }
        EXPECT_EQ(cells.size(), 9u);
        for (int k = 0; k < 3; ++k) {
            ASSERT_EQ(cols[k]->size(), 3u);
            for (const auto& t : *cols[k]) {
                ASSERT_TRUE(t);
                EXPECT_NEAR(at(t.get()).x, c.x + s * static_cast<float>(k - 1), 1e-3f) << t->name();
            }
        }
        for (const auto& [dx, dy] : cells) {
            EXPECT_LE(std::abs(dx), 1);
            EXPECT_LE(std::abs(dy), 1);
        }
    }
};

} // namespace

TEST_F(BackgroundTest, ACameraJustPastHalfATileLeapfrogsTheFarSideAndExactlyHalfDoesNot) {
    struct Case {
        core::Vec2 camera;
        bool moves;
        int direction;
        core::Vec2 centre;  // where Centre ends
        int row, col;       // a tile of the far side...
        core::Vec2 tileEnd; // ...and where it ends
    };
    const Case cases[] = {
        {{0, 4.01f}, true, 0, {0, 8}, 2, 1, {0, 16}}, {{0, -4.01f}, true, 1, {0, -8}, 0, 1, {0, -16}},
        {{4.01f, 0}, true, 2, {8, 0}, 1, 0, {16, 0}}, {{-4.01f, 0}, true, 3, {-8, 0}, 1, 2, {-16, 0}},
        {{0, 4}, false, 0, {0, 0}, 2, 1, {0, -8}},    {{-4, -4}, false, 0, {0, 0}, 0, 0, {-8, 8}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "camera " << k.camera.x << ", " << k.camera.y);
        scene().clear();
        build();
        cameraAt(k.camera.x, k.camera.y);
        run(1);
        EXPECT_NEAR(at(centre).x, k.centre.x, 1e-4f);
        EXPECT_NEAR(at(centre).y, k.centre.y, 1e-4f);
        EXPECT_NEAR(at(tile[k.row][k.col]).x, k.tileEnd.x, 1e-4f);
        EXPECT_NEAR(at(tile[k.row][k.col]).y, k.tileEnd.y, 1e-4f);
        if (k.moves) {
            EXPECT_EQ(bg->direction, k.direction);
        }
        EXPECT_NEAR(bg->magnit.x, k.camera.x, 1e-4f);
        EXPECT_NEAR(bg->magnit.y, k.camera.y, 1e-4f);
        expectWholeBlock();
    }
}

TEST_F(BackgroundTest, ADiagonalJumpGetsOneVerticalAndOneHorizontalLeapfrogInOneFrame) {
    build();
    cameraAt(-4.5f, 4.5f);
    run(1);
    EXPECT_NEAR(at(centre).x, -8.0f, 1e-4f);
    EXPECT_NEAR(at(centre).y, 8.0f, 1e-4f);
    EXPECT_EQ(bg->direction, 3); // the horizontal one comes second
    // The old bottom-right tile went up, then across: it is now the top-left one.
    EXPECT_NEAR(at(tile[2][2]).x, -16.0f, 1e-4f);
    EXPECT_NEAR(at(tile[2][2]).y, 16.0f, 1e-4f);
    auto holds = [&](const climb::Background::Tiles& list) {
        return std::any_of(list.begin(), list.end(), [&](const auto& t) { return t.get() == tile[2][2]; });
    };
    EXPECT_TRUE(holds(bg->up));
    EXPECT_TRUE(holds(bg->left));
    expectWholeBlock();
}

TEST_F(BackgroundTest, AFarJumpIsCaughtUpOneRowPerFrame) {
    build();
    cameraAt(0, 30);
    run(1);
    EXPECT_NEAR(at(centre).y, 8.0f, 1e-4f);
    run(2);
    EXPECT_NEAR(at(centre).y, 24.0f, 1e-4f);
    run(1);
    EXPECT_NEAR(at(centre).y, 32.0f, 1e-4f); // 30 - 24 was still past half a tile
    run(3);
    EXPECT_NEAR(at(centre).y, 32.0f, 1e-4f);
    expectWholeBlock();
}

TEST_F(BackgroundTest, TheBlockStaysWholeAroundCentreAfterAnyWalk) {
    build();
    core::Random random(12);
    core::Vec2 cam{};
    for (int i = 0; i < 600; ++i) {
        cam.x += random.range(-3.0f, 3.0f);
        cam.y += random.range(-2.0f, 5.0f);
        if (i % 97 == 0) cam = {cam.x + random.range(-40.0f, 40.0f), cam.y + random.range(-40.0f, 40.0f)};
        cameraAt(cam.x, cam.y);
        run(1);
        expectWholeBlock();
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "after step " << i;
            return;
        }
    }
    // Given time, the block settles around the camera again.
    run(20);
    EXPECT_LE(std::abs(at(rig).x - at(centre).x), 4.0f);
    EXPECT_LE(std::abs(at(rig).y - at(centre).y), 4.0f);
}

TEST_F(BackgroundTest, ReplaceWithAnUnknownDirectionDoesNothing) {
    build();
    for (int dir : {-1, 4, 99})
        bg->Replace(dir);
    EXPECT_NEAR(at(centre).x, 0.0f, 1e-6f);
    EXPECT_NEAR(at(centre).y, 0.0f, 1e-6f);
    EXPECT_NEAR(at(tile[0][0]).x, -8.0f, 1e-6f);
    expectWholeBlock();
}

TEST_F(BackgroundTest, TheWorldShiftCarriesTilesCentreAndCameraTogetherWithoutALeapfrog) {
    build();
    cameraAt(3.0f, 3.5f);
    run(1);
    auto& manager = scene().createEntity("Manager").addComponent<climb::Manager>();
    const core::Vec3 tileBefore = at(tile[2][0]);
    manager.Shiftworld({0, 203.5f, 0});
    run(3);
    EXPECT_NEAR(at(centre).y, -203.5f, 1e-3f);
    EXPECT_NEAR(at(tile[2][0]).y, tileBefore.y - 203.5f, 1e-3f);
    EXPECT_NEAR(at(tile[2][0]).x, tileBefore.x, 1e-3f);
    EXPECT_NEAR(bg->magnit.y, 3.5f, 1e-3f);
    EXPECT_EQ(bg->direction, 0); // never set: no leapfrog happened
    expectWholeBlock();
}
