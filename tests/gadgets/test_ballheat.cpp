// The activation radius: which gadget call each hold gives, and when gadgets join and leave the list.
#include "core/log.h"
#include "engine/render/sprite_renderer.h"
#include "gadgets/ballheat.h"
#include "gadgets/flip.h"
#include "gadgets/gear.h"
#include "gadgets/heatobject.h"
#include "gadgets/propulseur.h"
#include "state/savesystem.h"
#include "support.h"

#include <cmath>

using namespace gadgets;

namespace {

const core::Color kUntouched{0.0f, 0.0f, 1.0f, 1.0f};
const core::Color kRed{1.0f, 0.6f, 0.6f, 1.0f};
const core::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

class BallheatTest : public test::GadgetTest {
protected:
    BallheatTest() {
        radiusEntity = &entity("Radius", {0, 0});
        body(*radiusEntity, engine::BodyType::Kinematic);
        circle(*radiusEntity, 2.0f, true);
        heat = &radiusEntity->addComponent<Ballheat>();
        partEntity = &entity("Part", {0, 0});
        heat->part = partEntity;
    }
    void hold(bool pointer, bool space = false, bool pointerDown = false) {
        eng().input().pointerHeld = pointer;
        eng().input().pointerDown = pointerDown;
        if (space)
            eng().input().keys.insert("space");
        else
            eng().input().keys.erase("space");
    }
    // A gadget that carries every driven behaviour at once, so a code shows which one it reached.
    struct Probe {
        engine::Entity* e;
        engine::RigidBody* rb;
        engine::SpriteRenderer* engre;
        propulseur* thruster;
    };
    Probe gadget(int code, core::Vec2 at = {10, 10}) {
        engine::Entity& e = entity("Gadget" + std::to_string(code), at);
        auto& rb = body(e);
        circle(e, 0.5f);
        e.addComponent<Heatobject>().type = code;
        e.addComponent<flip>();
        auto& g = e.addComponent<gear>();
        auto& sprite = e.addComponent<engine::SpriteRenderer>();
        sprite.color = kUntouched;
        g.engre = &sprite;
        auto& p = e.addComponent<propulseur>();
        p.loaded = &entity("Held", at); // pretends a ball is held, so a fired shot shows
        p.load = true;
        return {&e, &rb, &sprite, &p};
    }
    bool listed(const engine::Entity& e) const {
        for (auto& r : heat->Heated)
            if (r.get() == &e) return true;
        return false;
    }

    engine::Entity* radiusEntity = nullptr;
    engine::Entity* partEntity = nullptr;
    Ballheat* heat = nullptr;
};

struct CodeRow {
    int code;
    bool flipTurns; // a torque without the gear's tint
    bool gearTint;  // the gear's drive
    bool shot;      // the thruster fired
    bool stays;     // still listed after the pass
};

} // namespace

TEST_F(BallheatTest, EachTypeCodeReachesItsOwnGadgetOnAHeldStep) {
    const CodeRow rows[] = {
        {0, true, false, false, true},   {1, false, false, false, false}, {2, false, false, true, true},
        {3, false, true, false, true},   {4, false, false, false, true},  {5, false, false, false, true},
        {6, false, false, false, true},  {7, false, false, false, true},  {8, false, false, false, true},
        {-1, false, false, false, true},
    };
    for (const CodeRow& row : rows) {
        SCOPED_TRACE("code " + std::to_string(row.code));
        Probe g = gadget(row.code);
        run(1); // starts
        heat->Heated = {g.e};
        hold(true);
        run(1);
        EXPECT_EQ(std::abs(g.rb->angularVelocity()) > 0.0f, row.flipTurns || row.gearTint);
        EXPECT_EQ(g.engre->color == kRed, row.gearTint);
        EXPECT_EQ(!g.thruster->load, row.shot);
        EXPECT_EQ(listed(*g.e), row.stays);
        eng().destroy(*g.e);
        hold(false);
        run(1);
    }
}

TEST_F(BallheatTest, WithoutTheHoldOnlyFlippersAndGearsHearTheRelease) {
    Probe f = gadget(0), g = gadget(3, {20, 20}), t = gadget(2, {30, 30});
    run(1);
    heat->Heated = {f.e, g.e, t.e};
    hold(false);
    run(1);
    EXPECT_LT(f.rb->angularVelocity(), 0.0f); // the return torque
    EXPECT_EQ(f.engre->color, kUntouched);
    EXPECT_EQ(g.engre->color, kWhite);
    EXPECT_TRUE(t.thruster->load);
    EXPECT_FALSE(partEntity->activeSelf());
}

TEST_F(BallheatTest, PointerAndSpaceHeldTogetherCountAsNoHold) {
    Probe g = gadget(3);
    run(1);
    heat->Heated = {g.e};
    hold(true, true);
    run(1);
    EXPECT_EQ(g.engre->color, kWhite);
    EXPECT_FALSE(partEntity->activeSelf());
    hold(false, true);
    run(1);
    EXPECT_EQ(g.engre->color, kRed);
    EXPECT_TRUE(partEntity->activeSelf());
}

TEST_F(BallheatTest, TheHoldShowsThePartEvenWithNothingInTheRadius) {
    hold(true);
    run(1);
    EXPECT_TRUE(partEntity->activeSelf());
    hold(false);
    run(1);
    EXPECT_FALSE(partEntity->activeSelf());
}

TEST_F(BallheatTest, AGadgetEnteringWhileHeldGetsNoCallUntilTheNextStep) {
    Probe g = gadget(3, {10, 0});
    hold(true);
    run(2);
    g.e->transform().setPosition({1.0f, 0.0f, 0.0f});
    run(1); // the pass of this step ran before its trigger reports
    ASSERT_TRUE(listed(*g.e));
    EXPECT_EQ(g.engre->color, kUntouched);
    run(1);
    EXPECT_EQ(g.engre->color, kRed);
}

TEST_F(BallheatTest, AGadgetLeavingWhileHeldGetsOneReleaseAndNothingAfter) {
    Probe g = gadget(3, {1, 0});
    hold(true);
    run(3);
    ASSERT_EQ(g.engre->color, kRed);
    g.e->transform().setPosition({10.0f, 0.0f, 0.0f});
    run(1);
    EXPECT_EQ(g.engre->color, kWhite); // the exit's release
    EXPECT_FALSE(listed(*g.e));
    g.engre->color = kUntouched;
    run(3);
    EXPECT_EQ(g.engre->color, kUntouched);
}

TEST_F(BallheatTest, AnEntityWithoutHeatobjectIsNeverListed) {
    engine::Entity& wall = entity("Wall", {1, 0});
    body(wall);
    circle(wall, 0.5f);
    run(2);
    EXPECT_TRUE(heat->Heated.empty());
}

TEST_F(BallheatTest, ADestroyedGadgetIsDroppedOnTheNextPass) {
    Probe g = gadget(3);
    Probe other = gadget(6, {20, 20});
    run(1);
    heat->Heated = {g.e, other.e};
    eng().destroy(*g.e);
    hold(true);
    run(1);
    ASSERT_EQ(heat->Heated.size(), 1u);
    EXPECT_TRUE(listed(*other.e));
}

TEST_F(BallheatTest, TheFireFlagIsAutomodeUnlessThePointerWentDownThisFrame) {
    struct Row {
        bool automode, pointerDown, fire;
    } rows[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, true}};
    for (const Row& row : rows) {
        heat->automode = row.automode;
        eng().input().pointerDown = row.pointerDown;
        EXPECT_EQ(heat->fireFlag(), row.fire) << row.automode << row.pointerDown;
    }
}

TEST_F(BallheatTest, WithAutomodeOffAPressFiresALoadedThrusterOnTheFirstStepOfItsFrame) {
    Probe t = gadget(2);
    run(1);
    heat->automode = false;
    heat->Heated = {t.e};
    hold(true, false, true);
    eng().frame(0.06); // three steps, one input state
    EXPECT_EQ(eng().lastFrameSteps(), 3);
    EXPECT_FALSE(t.thruster->load);
}

// One frame in six runs no physics step: a press that begins in such a frame still fires on the
// next step, while the finger stays down, for the pointer and for space alike.
TEST_F(BallheatTest, WithAutomodeOffAPressBegunInAFrameWithoutAStepFiresOnTheNext) {
    for (bool space : {false, true}) {
        SCOPED_TRACE(space);
        Probe t = gadget(2);
        run(1);
        heat->automode = false;
        heat->Heated = {t.e};
        eng().time().setClock({});
        hold(!space, space, !space);
        eng().frame(0.005); // no step in this frame
        ASSERT_EQ(eng().lastFrameSteps(), 0);
        hold(!space, space, false); // still held, no longer fresh
        eng().frame(0.02);
        ASSERT_EQ(eng().lastFrameSteps(), 1);
        EXPECT_FALSE(t.thruster->load);
        t.thruster->load = true; // the next step owes nothing
        eng().frame(0.02);
        EXPECT_TRUE(t.thruster->load);
        hold(false);
        run(1);
        eng().destroy(*t.e);
    }
}

TEST_F(BallheatTest, WithAutomodeOffAFreshPressOfSpaceGivesTheFireFlag) {
    // Space held in the frame before, pressed now, or held on: only a fresh press fires, as a fresh
    // pointer press does; in the automatic mode space changes nothing.
    struct Row {
        bool automode, spaceBefore, spaceNow, fire;
    } rows[] = {{false, false, true, true},
                {false, true, true, false},
                {false, false, false, false},
                {true, false, true, true},
                {true, true, true, true}};
    for (const Row& row : rows) {
        heat->automode = row.automode;
        eng().input().pointerDown = false;
        eng().input().keysBefore.clear();
        if (row.spaceBefore) eng().input().keysBefore.insert("space");
        hold(false, row.spaceNow);
        EXPECT_EQ(heat->fireFlag(), row.fire) << row.automode << row.spaceBefore << row.spaceNow;
    }
}

TEST_F(BallheatTest, WithAutomodeOffTheSpaceKeyFiresALoadedThrusterOnce) {
    Probe t = gadget(2);
    run(1);
    heat->automode = false;
    heat->Heated = {t.e};
    hold(false, true);
    run(1); // the frame in which space went down: its first step fires
    eng().frame(0.02);
    EXPECT_FALSE(t.thruster->load);
    t.thruster->load = true; // loaded again while space stays down: no fresh press, no shot
    run(6);
    EXPECT_TRUE(t.thruster->load);
}

TEST_F(BallheatTest, SwitchedOffTheRadiusReleasesAndForgetsEveryListedGadget) {
    // The ball's death hides the radius; the gadgets it held must not go on acting on a revived
    // ball far away, and the hidden radius hears no leave report.
    Probe g = gadget(0);
    run(1);
    heat->Heated = {g.e};
    hold(true);
    run(2);
    radiusEntity->setActive(false);
    EXPECT_TRUE(heat->Heated.empty());
    radiusEntity->setActive(true);
    run(2);
    EXPECT_TRUE(heat->Heated.empty());
}

TEST_F(BallheatTest, StartCopiesAutomodeFromTheSettingsRecord) {
    lc::Datasettings settings;
    settings.automode = false;
    lc::Savesystem::SaveDatasettings(settings);
    core::LogCapture log;
    run(1);
    EXPECT_TRUE(log.contains(core::LogLevel::Info, "ready"));
    EXPECT_FALSE(heat->automode);
}

TEST_F(BallheatTest, WithoutASettingsRecordAutomodeStaysOn) {
    core::LogCapture log;
    run(1);
    EXPECT_TRUE(log.contains("ready"));
    EXPECT_TRUE(heat->automode);
}

TEST_F(BallheatTest, ContentWritesTheTypeCodeAsCode) {
    const engine::TypeInfo* info = registry_.find("Heatobject");
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->field("code"), nullptr);
    EXPECT_NE(info->field("type"), nullptr);
}
