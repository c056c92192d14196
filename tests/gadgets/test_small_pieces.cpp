// The small level pieces: bumpers, camera zones, gravity switches, keys and doors, disposal zones,
// spawners and their clones, the start-up random pieces, Rescale, and their bad settings.
#include "climb/ball.h"
#include "climb/cameracode.h"
#include "climb/lava.h"
#include "climb/layers.h"
#include "core/log.h"
#include "engine/audio/audio_source.h"
#include "engine/loader.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "gadgets/bounce.h"
#include "gadgets/boxdecaler.h"
#include "gadgets/clone.h"
#include "gadgets/door.h"
#include "gadgets/key.h"
#include "gadgets/randomdestro.h"
#include "gadgets/randomost.h"
#include "gadgets/register.h"
#include "gadgets/rescale.h"
#include "gadgets/reverse.h"
#include "gadgets/spawner.h"
#include "gadgets/trash.h"
#include "platform/local_game_services.h"
#include "platform/scripted_game_services.h"
#include "platform/services.h"
#include "state/savesystem.h"
#include "support.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace gadgets;

namespace {

int mentions(const core::LogCapture& log, const std::string& fragment) {
    int n = 0;
    for (const auto& e : log.entries())
        if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

class SmallPieces : public test::GadgetTest {
protected:
    engine::Entity& ball(core::Vec2 at) {
        engine::Entity& e = entity("Ball", at);
        e.setLayer(climb::kBallLayer);
        body(e);
        circle(e, 0.35f);
        return e;
    }
    int named(const std::string& name) {
        int n = 0;
        for (auto& e : scene().entities())
            if (e->alive() && e->name() == name) ++n;
        return n;
    }
};

} // namespace

TEST_F(SmallPieces, ABumperReplacesAFallingVelocityAndAddsToAnyOther) {
    struct Row {
        core::Vec2 before;
        bool up;
        core::Vec2 after;
    } rows[] = {
        {{3, -4}, true, {0, 20}},  // falling onto a bumper with `up`: exactly force along u
        {{3, 4}, true, {3, 24}},   // rising: added to
        {{3, 0}, true, {3, 20}},   // y = 0 is not falling
        {{3, -4}, false, {3, 16}}, // without `up` always added to
    };
    for (const Row& row : rows) {
        engine::Entity& pad = entity("Bumper", {0, 0});
        auto& b = pad.addComponent<bounce>();
        b.up = row.up;
        engine::Entity& rock = entity("Rock", {5, 5});
        auto& rb = body(rock);
        run(1);
        rb.setVelocity(row.before);
        engine::Collision hit;
        hit.rigidbody = &rb;
        hit.entity = &rock;
        b.onCollisionEnter(hit);
        EXPECT_NEAR(rb.velocity().x, row.after.x, 1e-4f);
        EXPECT_NEAR(rb.velocity().y, row.after.y, 1e-4f);
        eng().destroy(pad);
        eng().destroy(rock);
    }
}

TEST_F(SmallPieces, ATurnedBumperKicksAlongItsOwnUpAxisAndIgnoresBodilessHits) {
    engine::Entity& pad = entity("Bumper", {0, 0});
    pad.transform().setRotation(-90.0f); // up is now +x
    auto& b = pad.addComponent<bounce>();
    b.force = 10.0f;
    engine::Entity& rock = entity("Rock", {5, 5});
    auto& rb = body(rock);
    run(1);
    rb.setVelocity({0, -1});
    engine::Collision hit;
    hit.rigidbody = &rb;
    b.onCollisionEnter(hit);
    EXPECT_NEAR(rb.velocity().x, 10.0f, 1e-4f);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-4f);
    engine::Collision wall; // a static collider without a body: nothing happens
    b.onCollisionEnter(wall);
}

TEST_F(SmallPieces, ABallBouncesOffARealBumper) {
    engine::Entity& pad = entity("Bumper", {0, 0});
    box(pad, {2, 0.4f});
    pad.addComponent<bounce>();
    scene().physics().setGravity({0, -9.81f});
    engine::Entity& b = ball({0, 2});
    run(40);
    EXPECT_GT(b.getComponent<engine::RigidBody>()->velocity().y, 10.0f);
}

TEST_F(SmallPieces, ACameraZoneAimsMirroredWithItselfAndLeavingResetsTheCamera) {
    engine::Entity& rigEntity = entity("Rig", {0, 0});
    auto& rig = rigEntity.addComponent<climb::Cameracode>();
    engine::Entity& b = ball({0, 0});
    b.addComponent<climb::ball>().Camera = rigEntity;
    engine::Entity& zone = entity("Zone", {0, 0});
    zone.transform().setLocalScale({-1, 1, 1});
    auto& z = zone.addComponent<boxdecaler>();
    z.decaler = {2, 3, 0};
    z.sizer = 4;
    auto& other = entity("Zone2", {0, 0}).addComponent<boxdecaler>();
    run(1);
    auto& collider = *b.getComponent<engine::Collider>();
    z.onTriggerEnter(collider);
    EXPECT_EQ(rig.decalcam2, (core::Vec3{-2, 3, 0}));
    EXPECT_FLOAT_EQ(rig.sizecam2, 4.0f);
    other.onTriggerExit(collider); // still inside the first zone, yet the camera is reset
    EXPECT_EQ(rig.decalcam2, (core::Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(rig.sizecam2, 0.0f);
    engine::Entity& rock = entity("Rock", {0, 0});
    z.onTriggerEnter(circle(rock, 0.3f)); // not a ball: nothing
    EXPECT_FLOAT_EQ(rig.sizecam2, 0.0f);
}

TEST_F(SmallPieces, AGravitySwitchTurnsAnyEnteringBodyAndLeavingChangesNothing) {
    engine::Entity& zone = entity("Switch", {0, 0});
    box(zone, {2, 2}, true);
    zone.addComponent<Reverse>();
    engine::Entity& rock = entity("Rock", {5, 0});
    auto& rb = body(rock);
    circle(rock, 0.3f);
    run(1);
    rock.transform().setPosition({0, 0, 0});
    run(2);
    EXPECT_FLOAT_EQ(rb.gravity(), -0.8f);
    rock.transform().setPosition({5, 0, 0});
    run(2);
    EXPECT_FLOAT_EQ(rb.gravity(), -0.8f);
}

class DoorTest : public SmallPieces {
protected:
    Door& door(float mirror) {
        engine::Entity& root = entity("Door", {1, 2});
        root.transform().setLocalScale({mirror, 1, 1});
        engine::Entity& panel = entity("Panel", {1, 2}, &root);
        auto& left = entity("L", {0, 0}, &root).addComponent<engine::SpriteRenderer>();
        auto& right = entity("R", {0, 0}, &root).addComponent<engine::SpriteRenderer>();
        left.color = right.color = {1, 0, 0, 1};
        auto& d = root.addComponent<Door>();
        d.d = panel;
        d.bordl = left;
        d.bordr = right;
        d.s = 0.25f;
        return d;
    }
};

TEST_F(DoorTest, AKeyOpensItsDoorOnceAndThePanelSlidesAsideInAFifthOfASecond) {
    for (float mirror : {1.0f, -1.0f}) {
        SCOPED_TRACE(mirror);
        Door& d = door(mirror);
        engine::Entity& k = entity("Key", {0, 0});
        auto& kk = k.addComponent<key>();
        kk.porte = d;
        engine::Entity& b = ball({0, 0});
        run(1);
        kk.onTriggerEnter(*b.getComponent<engine::Collider>());
        EXPECT_TRUE(kk.used());
        EXPECT_TRUE(d.sliding());
        EXPECT_EQ(d.bordl->color, Door::kOpen);
        EXPECT_EQ(d.bordr->color, Door::kOpen);
        for (int i = 0; i < 13; ++i) // 0.2 s, and a frame for the float sum to pass 1
            eng().frame(1.0 / 60.0);
        EXPECT_FALSE(d.sliding());
        EXPECT_NEAR(d.d->transform().position().x, 1.0f + mirror * 3.0f, 1e-4f);
        EXPECT_NEAR(d.d->transform().position().y, 2.0f, 1e-4f);
        // A second touch does nothing.
        d.d->transform().setPosition({9, 9, 0});
        kk.onTriggerEnter(*b.getComponent<engine::Collider>());
        run(5);
        EXPECT_EQ(d.d->transform().position(), (core::Vec3{9, 9, 0}));
        eng().destroy(d.entity());
        eng().destroy(k);
        eng().destroy(b);
    }
}

// A world shift in the fifth of a second a door slides: the panel ends beside the door where the
// door now is.
TEST_F(DoorTest, ASlideGoesOnAcrossAWorldShift) {
    Door& d = door(1);
    d.open();
    eng().frame(1.0 / 60.0);
    eng().scene().shiftOrigin({0, 500, 0});
    for (int i = 0; i < 13; ++i)
        eng().frame(1.0 / 60.0);
    EXPECT_FALSE(d.sliding());
    EXPECT_NEAR(d.d->transform().position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(d.d->transform().position().y, -498.0f, 1e-3f);
}

TEST_F(DoorTest, OnlyTheBallLayerTurnsAKey) {
    Door& d = door(1);
    auto& kk = entity("Key", {0, 0}).addComponent<key>();
    kk.porte = d;
    engine::Entity& rock = entity("Rock", {0, 0});
    run(1);
    kk.onTriggerEnter(circle(rock, 0.3f));
    EXPECT_FALSE(kk.used());
    EXPECT_FALSE(d.sliding());
}

TEST_F(DoorTest, AKeyWithoutADoorLogsOnceAndDoesNothing) {
    core::LogCapture log;
    auto& kk = entity("Key", {0, 0}).addComponent<key>();
    engine::Entity& b = ball({0, 0});
    run(1);
    kk.onTriggerEnter(*b.getComponent<engine::Collider>());
    kk.onTriggerEnter(*b.getComponent<engine::Collider>());
    EXPECT_EQ(mentions(log, "no door"), 1);
}

TEST_F(SmallPieces, TrashRemovesWhateverEntersTheBallToo) {
    engine::Entity& pit = entity("Trash", {0, 0});
    box(pit, {2, 2}, true);
    pit.addComponent<trash>();
    engine::Entity& b = ball({5, 0});
    engine::Entity& rock = entity("Rock", {-5, 0});
    body(rock);
    circle(rock, 0.3f);
    run(1);
    engine::Ref<engine::Entity> ballRef(b), rockRef(rock);
    b.transform().setPosition({0, 0, 0});
    rock.transform().setPosition({0.5f, 0, 0});
    run(2);
    EXPECT_FALSE(ballRef);
    EXPECT_FALSE(rockRef);
}

TEST_F(SmallPieces, TheBallsActivationRadiusReachingOverTrashStaysWithTheBall) {
    engine::Entity& pit = entity("Trash", {0, 0});
    box(pit, {2, 2}, true);
    pit.addComponent<trash>();
    engine::Entity& b = ball({5, 0});
    engine::Entity& heat = entity("Heat", {5, 0}, &b);
    circle(heat, 2.2f, true);
    run(1);
    engine::Ref<engine::Entity> ballRef(b), heatRef(heat);
    b.transform().setPosition({2.5f, 0, 0}); // the radius overlaps the grate, the ball does not
    run(2);
    EXPECT_TRUE(heatRef);
    EXPECT_TRUE(ballRef);
    b.transform().setPosition({0, 0, 0});
    run(2);
    EXPECT_FALSE(ballRef) << "the ball itself falling in is still removed, radius and all";
    EXPECT_FALSE(heatRef);
}

TEST_F(SmallPieces, TheRisingLavaPassesThroughTrashAndStaysInTheRun) {
    engine::Entity& pit = entity("Trash", {0, 0});
    box(pit, {2, 2}, true);
    pit.addComponent<trash>();
    engine::Entity& lava = entity("Lava", {0, -5});
    body(lava, engine::BodyType::Kinematic);
    box(lava, {4, 1}, true);
    lava.addComponent<climb::Lavascript>();
    run(1);
    engine::Ref<engine::Entity> lavaRef(lava);
    lava.transform().setPosition({0, 0, 0});
    run(2);
    EXPECT_TRUE(lavaRef);
}

class SpawnerTest : public SmallPieces {
protected:
    Spawner& spawner(float mirror) {
        engine::Entity& root = entity("Spawner", {2, 3});
        root.transform().setLocalScale({mirror, 1, 1});
        auto& s = root.addComponent<Spawner>();
        s.tospawn = eng().loader().templateNamed("gadgets/wall");
        return s;
    }
};

TEST_F(SpawnerTest, ASpawnerKeepsOneCloneBesideItselfAndReplacesItOnceRemoved) {
    for (float mirror : {1.0f, -1.0f}) {
        SCOPED_TRACE(mirror);
        Spawner& s = spawner(mirror);
        run(1);
        ASSERT_NE(s.current(), nullptr);
        engine::Entity* first = s.current();
        EXPECT_NEAR(first->transform().position().x, 2.0f + mirror * 0.75f, 1e-4f);
        EXPECT_EQ(first->parent(), &s.entity());
        ASSERT_NE(first->getComponent<gadgets::clone>(), nullptr);
        EXPECT_EQ(first->getComponent<gadgets::clone>()->Spawner.get(), &s.entity());
        eng().destroy(*first);
        ASSERT_NE(s.current(), nullptr);
        EXPECT_NE(s.current(), first);
        EXPECT_EQ(named("Wall"), 1);
        eng().destroy(s.entity());
        run(1);
    }
}

TEST_F(SpawnerTest, RemovingTheSpawnerOrUnloadingTheSceneMakesNoMoreClones) {
    Spawner& s = spawner(1);
    run(1);
    ASSERT_EQ(named("Wall"), 1);
    eng().destroy(s.entity());
    run(1);
    EXPECT_EQ(named("Wall"), 0);

    spawner(1);
    run(1);
    ASSERT_EQ(named("Wall"), 1);
    scene().clear();
    EXPECT_EQ(named("Wall"), 0);
}

TEST_F(SpawnerTest, ASpawnerWithoutATemplateLogsOnceAndSpawnsNothing) {
    core::LogCapture log;
    Spawner& s = spawner(1);
    s.tospawn = nullptr;
    run(1);
    s.spawn();
    EXPECT_EQ(s.current(), nullptr);
    EXPECT_EQ(mentions(log, "no template"), 1);
}

TEST_F(SmallPieces, RandomdestroKeepsOrRemovesByItsDraw) {
    struct Row {
        int maxrand;
        bool invert;
        int kept; // of 200
    } rows[] = {{0, false, 200}, {1, false, 200}, {0, true, 0}, {1, true, 0}, {2, false, -1}, {2, true, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.maxrand) + (row.invert ? " inverted" : ""));
        std::vector<engine::Ref<engine::Entity>> made;
        for (int i = 0; i < 200; ++i) {
            engine::Entity& e = entity("Piece", {0, 0});
            auto& r = e.addComponent<Randomdestro>();
            r.maxrand = row.maxrand;
            r.invert = row.invert;
            made.emplace_back(e);
        }
        run(1);
        int kept = 0;
        for (auto& m : made)
            if (m) {
                ++kept;
                eng().destroy(*m);
            }
        if (row.kept >= 0)
            EXPECT_EQ(kept, row.kept);
        else {
            EXPECT_GT(kept, 70); // even odds
            EXPECT_LT(kept, 130);
        }
    }
}

TEST_F(SmallPieces, RescaleUndoesAMirroredParentOnly) {
    for (float mirror : {1.0f, -1.0f}) {
        engine::Entity& parent = entity("Stage", {0, 0});
        parent.transform().setLocalScale({mirror, 1, 1});
        engine::Entity& sign = entity("Sign", {0, 0}, &parent);
        sign.transform().setLocalScale({2, 3, 1});
        sign.addComponent<Rescale>();
        run(1);
        EXPECT_EQ(sign.transform().localScale(), (core::Vec3{2 * mirror, 3, 1}));
        EXPECT_FLOAT_EQ(sign.transform().lossyScale().x, 2.0f); // reads the right way round
    }
}

class SpaceTest : public SmallPieces {
protected:
    SpaceTest() {
        auto games = std::make_unique<platform::ScriptedGameServices>(services_.answers);
        games_ = games.get();
        services_.games = std::move(games);
        eng().services().provide(services_);
    }
    // Starts `count` switches and returns how many turned to space.
    int starts(int record, int count, bool signedIn) {
        lc::Dataplayer d;
        d.record = record;
        lc::Savesystem::SaveDataplayer(d);
        games_->signedInState = signedIn;
        engine::Entity& tile = entity("Tile", {0, 0});
        auto& back = tile.addComponent<engine::SpriteRenderer>();
        int spaced = 0;
        for (int i = 0; i < count; ++i) {
            engine::Entity& e = entity("Music", {0, 0});
            e.addComponent<engine::AudioSource>();
            auto& r = e.addComponent<randomost>();
            r.allclip = clips();
            r.backs = {back};
            r.space = std::make_shared<engine::Sprite>();
            run(1);
            if (r.spaced()) {
                ++spaced;
                EXPECT_EQ(r.playing(), r.allclip[3]);
                EXPECT_EQ(back.sprite, r.space);
                EXPECT_EQ(back.drawMode, engine::DrawMode::Simple);
            } else {
                EXPECT_NE(r.playing(), r.allclip[3]);
            }
            EXPECT_EQ(e.getComponent<engine::AudioSource>()->clip, r.playing()); // given to its own source
            eng().destroy(e);
        }
        return spaced;
    }
    // Four clips told apart by their paths (no sound is needed to tell which one plays).
    std::vector<engine::ClipHandle> clips() {
        std::vector<engine::ClipHandle> out;
        for (const char* path : {"Music/theme", "Music/theme2", "Music/theme3", "Music/space"})
            out.push_back(std::make_shared<engine::Clip>(engine::Clip{path, {}}));
        return out;
    }
    platform::Services services_;
    platform::ScriptedGameServices* games_ = nullptr;
};

TEST_F(SpaceTest, SpaceComesAboutOneStartInFourAboveARecordOf300AndReportsTheAchievement) {
    const int spaced = starts(301, 200, true);
    EXPECT_GT(spaced, 25);
    EXPECT_LT(spaced, 80);
    EXPECT_EQ(games_->count(platform::ScriptedGameServices::Call::ReportAchievement), spaced);
    for (const auto& call : games_->calls) {
        EXPECT_EQ(call.target, "lavaclimb.achievement.space");
        EXPECT_DOUBLE_EQ(call.percent, 100.0);
    }
}

TEST_F(SpaceTest, ARecordOfExactly300NeverTurnsToSpace) {
    EXPECT_EQ(starts(300, 100, true), 0);
}

TEST_F(SpaceTest, SignedOutSpaceStillShowsButReportsNothing) {
    EXPECT_GT(starts(5000, 60, false), 0);
    EXPECT_TRUE(games_->calls.empty());
}

TEST_F(SpaceTest, TheSameSeedPicksTheSameClips) {
    auto picks = [&](std::uint64_t seed) {
        eng().random().reseed(seed);
        std::vector<std::string> out;
        for (int i = 0; i < 8; ++i) {
            engine::Entity& e = entity("Music", {0, 0});
            auto& r = e.addComponent<randomost>();
            r.allclip = clips();
            run(1);
            out.push_back(r.playing()->path);
        }
        return out;
    };
    EXPECT_EQ(picks(5), picks(5));
}

TEST(SpaceAchievement, TheLocalServicesRecordTheSpaceAchievement) {
    // A signed-in install (its device file says so) on an account of its own.
    const auto root = std::filesystem::temp_directory_path() / ("lc_space_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    std::ofstream(root / "data" / "gameservices.json") << R"({"linked": true, "prompted": true})";
    lc::Savesystem::setDirectory((root / "data").string());
    lc::Dataplayer d;
    d.record = 450;
    lc::Savesystem::SaveDataplayer(d);
    platform::Services services;
    platform::LocalGameServicesConfig config;
    config.cloudDirectory = root / "cloud";
    config.deviceFile = root / "data" / "gameservices.json";
    services.games =
        std::make_unique<platform::LocalGameServices>(services.answers, platform::withGameAccount(config));
    services.games->activate({true, true});
    auto signIn = services.games->signIn(platform::SignInInteractivity::CanPromptOnce);
    std::uint64_t frame = 0;
    for (int i = 0; i < 5; ++i)
        services.pump(++frame);
    ASSERT_TRUE(services.games->signedIn());

    engine::Registry registry;
    gadgets::registerBehaviours(registry);
    engine::EngineConfig engineConfig;
    engineConfig.contentDir = LC_CONTENT_DIR;
    engine::Engine eng(registry, engineConfig);
    eng.services().provide(services);
    bool spaced = false;
    for (int i = 0; i < 40 && !spaced; ++i) {
        engine::Entity& e = eng.scene().createEntity("Music");
        auto& r = e.addComponent<randomost>();
        eng.frame(0.02);
        spaced = r.spaced();
    }
    ASSERT_TRUE(spaced);
    for (int i = 0; i < 5; ++i)
        services.pump(++frame);
    std::ifstream in(root / "cloud" / "achievements.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("lavaclimb.achievement.space"), std::string::npos) << text;
    EXPECT_NE(text.find("\"unlocked\": true"), std::string::npos) << text;
    std::filesystem::remove_all(root);
}
