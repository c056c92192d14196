#include "climb/cheer.h"
#include "climb/coin.h"
#include "climb/hud.h"
#include "engine/ui/controls.h"
#include "support.h"

using namespace climbtest;

namespace {

class Ball : public ClimbTest {
protected:
    climb::Playermanager* k = nullptr;
    climb::ball* b = nullptr;
    engine::Entity* pause = nullptr;
    engine::Entity* heat = nullptr;

    void build(bool survival = false) {
        k = &keeper(true, survival);
        b = &makeBall({0, 0}, k);
        b->entity().getComponent<engine::RigidBody>()->gravityScale = 0.0f;
        b->gameover = tpl("ui/screen");
        b->scores = tpl("ui/scores");
        b->plusrub = tpl("ui/screen");
        b->dejarub = tpl("ui/scores");
        pause = &scene().createEntity("PauseButton");
        heat = &scene().createEntity("Heat");
        b->pausebutt = *pause;
        b->ballheat = *heat;
        begin();
    }
    int count(const std::string& name) {
        int n = 0;
        for (auto& e : scene().entities())
            if (e->alive() && e->name() == name) ++n;
        return n;
    }
};

} // namespace

TEST_F(Ball, TheHeightIsTheOffsetPlusTheBallsY) {
    build();
    k->tempmeter = 100;
    b->entity().transform().setPosition({0, 12.5f, 0});
    run(1);
    EXPECT_FLOAT_EQ(k->metering, 112.5f);
    b->Upmeter(5);
    run(1);
    EXPECT_FLOAT_EQ(k->metering, 117.5f);
}

TEST_F(Ball, ADeathSavesOnceHidesTheBallAndShowsTheGameOverScreen) {
    build();
    lc::Dataplayer d;
    d.record = 150;
    store(d);
    k->metering = 163.7f;
    k->c = 10;
    engine::Entity& holder = scene().createEntity("Thruster");
    b->entity().setParent(&holder);
    b->Death(0);
    b->Death(0);
    EXPECT_FALSE(b->alive);
    EXPECT_EQ(stored().record, 164);
    EXPECT_EQ(stored().coins, 10); // saved once
    EXPECT_EQ(b->entity().parent(), nullptr);
    EXPECT_EQ(b->entity().getComponent<engine::RigidBody>()->type(), engine::BodyType::Static);
    EXPECT_FALSE(b->entity().activeSelf());
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_FALSE(heat->activeSelf());
    EXPECT_TRUE(b->Screendeath);
    EXPECT_EQ(count("Screen"), 1);
    EXPECT_EQ(count("Scores"), 1); // the height and the best show under the game-over screen in every mode
    engine::SummaryFields f;
    k->summary(f);
    EXPECT_EQ(f[2].second, "0");
}

TEST_F(Ball, ASurvivalDeathShowsTheScorePanel) {
    struct Row {
        float height;
        bool mark;
        std::string current, best;
    };
    for (const Row& row : {Row{80.3f, true, "80", "80"}, Row{70.0f, false, "70", "75"}}) {
        lc::Dataplayer d;
        d.recordsurvival = 75;
        store(d);
        build(true);
        k->metering = row.height;
        b->Death(0);
        engine::Entity* panel = nullptr;
        for (auto& e : scene().entities())
            if (e->alive() && e->name() == "Scores") panel = e.get();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->find("New")->activeSelf(), row.mark);
        EXPECT_EQ(panel->find("Current")->getComponent<engine::Text>()->text, row.current);
        EXPECT_EQ(panel->find("Best")->getComponent<engine::Text>()->text, row.best);
        eng().destroy(*panel);
    }
}

TEST_F(Ball, ANewRecordIsCelebratedOnceARunAndOnlyWhenOneStoodToBeBeaten) {
    struct Row {
        std::int32_t before;
        float first, second; // heights of two deaths in one run
        bool firstMark, secondMark;
    };
    const Row rows[] = {
        {0, 1.0f, 3.0f, false, false},   // a first run beats nothing
        {75, 75.4f, 80.0f, false, true}, // the same whole height is no record; the next death's is
        {75, 90.0f, 95.0f, true, false}, // once a run
        {75, 60.0f, 70.0f, false, false},
    };
    for (const Row& row : rows) {
        lc::Dataplayer d;
        d.recordsurvival = row.before;
        store(d);
        build(true);
        bool marks[2];
        for (int i = 0; i < 2; ++i) {
            k->metering = i == 0 ? row.first : row.second;
            b->Death(0);
            engine::Entity* panel = nullptr;
            for (auto& e : scene().entities())
                if (e->alive() && e->name() == "Scores") panel = e.get();
            ASSERT_NE(panel, nullptr);
            marks[i] = panel->find("New")->activeSelf();
            eng().destroy(*panel);
            // Back in play, as a revive puts it.
            b->alive = true;
            b->entity().setActive(true);
        }
        EXPECT_EQ(marks[0], row.firstMark) << row.before << " " << row.first;
        EXPECT_EQ(marks[1], row.secondMark) << row.before << " " << row.second;
    }
}

TEST_F(Ball, TheRecordIsCheeredTheMomentTheClimbPassesItOnceARun) {
    struct Row {
        std::int32_t before;
        bool cheered; // once the ball has climbed to 20.4 and on to 40
    };
    for (const Row& row : {Row{20, false}, Row{19, true}, Row{0, false}}) {
        lc::Dataplayer d;
        d.record = row.before;
        store(d);
        build();
        auto& cheer = scene().createEntity("RecordCheer").addComponent<climb::Cheer>();
        b->recordcheer = cheer;
        b->entity().transform().setPosition({0, 20.4f, 0}); // 20 as a whole height: not past 20
        run(1);
        EXPECT_EQ(cheer.cheers, row.cheered ? 1 : 0) << row.before;
        b->entity().transform().setPosition({0, 40.0f, 0});
        run(3);
        EXPECT_EQ(cheer.cheers, row.before >= 1 ? 1 : 0) << "once a run, none on a first: " << row.before;
        eng().destroy(cheer.entity());
        eng().destroy(b->entity());
    }
}

TEST_F(Ball, ARubyNewToItsSlotShowsPlusAndOneAlreadyThereShowsDeja) {
    build();
    k->rubis[2] = "red";
    b->Rubisplus("red", 2);
    EXPECT_EQ(count("Scores"), 1); // the dejarub stand-in
    b->Rubisplus("blue", 2);
    EXPECT_EQ(count("Screen"), 1); // the plusrub stand-in
    EXPECT_EQ(k->rubis[2], std::optional<std::string>("blue"));
    b->Rubisplus("red", 9); // no such slot: nothing happens
    EXPECT_EQ(count("Screen"), 1);
}

TEST_F(Ball, ACoinCountsOnceForTheBallAndTheHudCounter) {
    build();
    engine::Entity& hud = scene().createEntity("Coins");
    auto& text = hud.addComponent<engine::Text>();
    text.text.assign(1, '-');
    auto& counter = hud.addComponent<climb::Counter>();
    counter.global = false;
    b->coincounter = hud;
    engine::Entity& coin = scene().createEntity("Coin");
    auto& c = coin.addComponent<climb::Coin>();
    begin();
    EXPECT_EQ(text.text, "-"); // a HUD counter keeps its text until the first pickup
    auto* ballCollider = b->entity().getComponent<engine::Collider>();
    c.onTriggerEnter(*ballCollider);
    c.onTriggerEnter(*ballCollider);
    EXPECT_EQ(k->c, 1);
    EXPECT_EQ(text.text, "1");
    b->coinplus(5);
    EXPECT_EQ(text.text, "6");
    engine::Entity& rock = scene().createEntity("Rock");
    auto& other = scene().createEntity("Coin2").addComponent<climb::Coin>();
    other.onTriggerEnter(rock.addComponent<engine::CircleCollider>());
    EXPECT_EQ(k->c, 6);
}

TEST_F(Ball, DeathTriggersHearOnlyTheirOwnKind) {
    build();
    auto& rig = makeRig(b->entity());
    begin();
    engine::Entity& zone = scene().createEntity("Zone");
    auto& trigger = zone.addComponent<climb::Deathtrigger>();
    auto& cheat = zone.addComponent<climb::anticheat>();
    engine::Entity& rock = scene().createEntity("Rock");
    auto& rockCollider = rock.addComponent<engine::CircleCollider>();
    trigger.onTriggerEnter(rockCollider);
    cheat.onTriggerEnter(*b->entity().getComponent<engine::Collider>());
    EXPECT_TRUE(b->alive);
    auto& rigCollider = rig.entity().addComponent<engine::CircleCollider>();
    cheat.onTriggerEnter(rigCollider);
    EXPECT_FALSE(b->alive);
}
