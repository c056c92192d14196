// Solid tracks: the outline cut from the drawn band, its trigger copy, mirroring, and content.
#include "curves/register.h"
#include "curves/solidspline.h"
#include "curves/spline.h"
#include "engine/engine.h"
#include "engine/load_error.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/registry.h"
#include "engine/render/line_renderer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace curves;

namespace {

// Gives each test its own engine on a temporary content directory that holds the physics settings
// and whatever scenes the test writes.
class SolidsplineTest : public ::testing::Test {
protected:
    SolidsplineTest() {
        // The process id keeps test processes that run side by side out of each other's directory,
        // which the destructor deletes.
        dir = std::filesystem::temp_directory_path() / ("lavaclimb_curves_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::copy_file(std::filesystem::path(LC_CONTENT_DIR) / "physics.json",
                                   dir / "physics.json", std::filesystem::copy_options::overwrite_existing);
        curves::registerBehaviours(registry);
        engine::EngineConfig config;
        config.contentDir = dir;
        // Comes last because the registry must know the curve behaviours, and the directory must
        // hold physics.json, before the engine is built on them.
        eng = std::make_unique<engine::Engine>(registry, config);
    }
    ~SolidsplineTest() override {
        // The engine goes while its content directory still exists.
        eng.reset();
        std::filesystem::remove_all(dir);
    }
    // A track entity: a line in its own space, a spline drawn into it, a Solidspline.
    engine::Entity& track(core::Vec2 at, float scaleX, int res, bool trigger) {
        engine::Entity& e = eng->scene().createEntity("Track");
        e.transform().setPosition({at.x, at.y, 0.0f});
        e.transform().setLocalScale({scaleX, 1.0f, 1.0f});
        auto& line = e.addComponent<engine::LineRenderer>();
        // The points are in the entity's own space, so its position and scale place the track; a
        // scaleX of -1 mirrors it.
        line.useWorldSpace = false;
        line.startWidth = line.endWidth = 0.4f;
        auto& s = e.addComponent<spline>();
        s.res = res;
        // The spline draws into the line of the same entity, and that line's band is what the
        // collider is cut from.
        s.linerenderer = &line;
        auto& solid = e.addComponent<Solidspline>();
        solid.trigger = trigger;
        solid.mat = {0.1f, 0.5f};
        return e;
    }
    std::vector<engine::PolygonCollider*> colliders(engine::Entity& e) {
        return e.getComponents<engine::PolygonCollider>();
    }

    std::filesystem::path dir;
    engine::Registry registry;
    std::unique_ptr<engine::Engine> eng;
};

} // namespace

TEST_F(SolidsplineTest, TheOutlineWalksOneEdgeBackAndTheOtherForward) {
    engine::Entity& e = track({0, 0}, 1.0f, 6, false);
    eng->frame(0.02);
    auto cs = colliders(e);
    ASSERT_EQ(cs.size(), 1u);
    const auto& outline = cs[0]->paths.at(0);
    ASSERT_EQ(outline.size(), 14u); // 7 points of line, two edges

    engine::Mesh mesh;
    e.getComponent<engine::LineRenderer>()->bakeMesh(mesh);
    // The mesh has two vertices for each line point, one per edge, in turn. With n = 14 the
    // outline takes the odd vertices backwards, 13 down to 1, then the even ones forwards, 0 up to
    // 12. That order walks round the band; taking both edges in the same direction would make the
    // outline cross itself.
    const size_t n = mesh.vertices.size();
    for (size_t i = 0; i < n / 2; ++i) {
        EXPECT_EQ(outline[i], mesh.vertices[n - 1 - 2 * i].xy()) << i;
        EXPECT_EQ(outline[n / 2 + i], mesh.vertices[2 * i].xy()) << i;
    }
    EXPECT_FLOAT_EQ(cs[0]->material.friction, 0.1f);
    EXPECT_FLOAT_EQ(cs[0]->material.bounciness, 0.5f);
    EXPECT_FALSE(cs[0]->isTrigger);
}

TEST_F(SolidsplineTest, ATriggerTrackAddsATriggerCopyOfTheSameOutline) {
    engine::Entity& e = track({0, 0}, 1.0f, 10, true);
    eng->frame(0.02);
    auto cs = colliders(e);
    ASSERT_EQ(cs.size(), 2u);
    EXPECT_FALSE(cs[0]->isTrigger);
    EXPECT_TRUE(cs[1]->isTrigger);
    EXPECT_EQ(cs[0]->paths.at(0), cs[1]->paths.at(0));
    // A res of 10 gives 11 line points, and two edges make 22.
    EXPECT_EQ(cs[0]->paths.at(0).size(), 22u);
}

TEST_F(SolidsplineTest, TheTrackLiesUnderTheDrawnBandMirroredOrNot) {
    for (float mirror : {1.0f, -1.0f}) {
        SCOPED_TRACE(mirror);
        engine::Entity& e = track({3, 2}, mirror, 12, false);
        eng->frame(0.02);
        eng->frame(0.02);
        auto& s = *e.getComponent<spline>();
        // The middle of the arch, placed as the curve's users place it.
        const core::Vec3 mid = s.Place(0.5f);
        // The curve gives local points, so the entity's position and mirrored x are applied by
        // hand. The middle of the default arch is (0, 0.75), which lands at (3, 2.75) either way
        // round.
        const core::Vec2 world{3.0f + mid.x * mirror, 2.0f + mid.y};
        EXPECT_TRUE(colliders(e)[0]->overlapPoint(world));
        EXPECT_TRUE(colliders(e)[0]->overlapPoint({3.0f + s.Place(0.2f).x * mirror, 2.0f + s.Place(0.2f).y}));
        // This point lies below both ends of the arch, which are at y = 2, so a collider that
        // filled more than the band downwards would be caught.
        EXPECT_FALSE(colliders(e)[0]->overlapPoint({3.0f, 1.0f}));
        // The first track has to be gone before the mirrored one is made at the same place.
        eng->destroy(e);
        eng->frame(0.02);
    }
}

// Neither a LineRenderer nor a linerenderer reference is set, so there is no band to cut; the
// frame must pass without adding a collider.
TEST_F(SolidsplineTest, WithoutALineThereIsNoTrack) {
    engine::Entity& e = eng->scene().createEntity("Bare");
    e.addComponent<spline>();
    e.addComponent<Solidspline>();
    eng->frame(0.02);
    EXPECT_TRUE(colliders(e).empty());
}

TEST_F(SolidsplineTest, ContentNamesEveryCurveSetting) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before openScene reads it.
    std::ofstream(dir / "scenes/Track.json") << R"({"entities": [{"name": "Track", "components": [
        {"type": "LineRenderer", "useWorldSpace": false, "width": 0.3},
        {"type": "spline", "points": [[0, 0, 0], [0, 3, 0], [5, 3, 0], [5, 0, 0]], "res": 8,
         "linerenderer": "/Track", "Curves": [{"points": [[0, 0, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0]]}]},
        {"type": "Solidspline", "mat": {"friction": 0.2, "bounciness": 0.0}, "trigger": true}]}]})";
    eng->openScene("Track");
    eng->frame(0.02);
    engine::Entity* e = eng->scene().find("Track");
    ASSERT_NE(e, nullptr);
    // A res of 8 read from content gives 9 positions, which also shows that the "/Track" reference
    // was resolved to the line.
    EXPECT_EQ(e->getComponent<engine::LineRenderer>()->positionCount(), 9);
    EXPECT_EQ(e->getComponents<engine::PolygonCollider>().size(), 2u);
    EXPECT_EQ(e->getComponent<spline>()->Curves.at(0).points.at(3), (core::Vec3{3, 0, 0}));
}

TEST_F(SolidsplineTest, AResBelowOneIsAContentError) {
    std::ofstream(dir / "scenes/Bad.json")
        << R"({"entities": [{"name": "Track", "components": [{"type": "spline", "res": 0}]}]})";
    // The scene is refused on opening, before a frame runs. OnDrawLine called from code with a res
    // of 0 only warns.
    EXPECT_THROW(eng->openScene("Bad"), engine::LoadError);
}
