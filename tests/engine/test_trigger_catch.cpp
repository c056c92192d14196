// A trigger that catches a body (parents it and holds it kinematic, as a thruster holds the ball)
// and throws it again: catching and throwing must not cost a sensor riding on that body any of its
// enters or leaves, however the catcher moves and however the frames fall.

#include "engine/entity.h"
#include "support.h"

#include <cmath>

namespace test {
namespace {

using engine::BodyType;

// Catches a body that enters, as a thruster does, and throws it when asked.
class Catcher : public engine::Behaviour {
public:
    engine::Entity* held = nullptr;
    void onTriggerEnter(engine::Collider& other) override {
        engine::Entity& e = other.entity();
        auto* rb = e.getComponent<engine::RigidBody>();
        if (!rb || held) return;
        held = &e;
        e.setParent(&entity());
        e.transform().setPosition(entity().transform().position());
        rb->setType(BodyType::Kinematic);
        rb->setVelocity({0, 0});
    }
    void onTriggerExit(engine::Collider& other) override {
        if (&other.entity() == held) held = nullptr;
    }
    void shoot(core::Vec2 v) {
        if (!held) return;
        engine::Entity& e = *held;
        held = nullptr;
        auto* rb = e.getComponent<engine::RigidBody>();
        rb->setType(BodyType::Dynamic);
        rb->setVelocity(v);
        e.setParent(nullptr);
    }
};

struct CatchCase {
    const char* name;
    bool turning;   // the catcher turns while it holds
    bool carriage;  // the catcher rides a kinematic carriage, made before the body
    bool shift;     // the world origin moves while the body is held
    double frameDt; // frame length: several physics steps a frame when long
    float scale;    // the catcher's scale (mirrored when negative)
};

class TriggerCatch : public EngineTest, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(TriggerCatch, ASensorOnAThrownAndCaughtBodyHearsEveryEnterAndLeave) {
    const CatchCase& c = GetParam();
    engine::Entity* rider = nullptr;
    if (c.carriage) {
        rider = &entity("Carriage", {0, 0});
        body(*rider, BodyType::Kinematic);
    }
    engine::Entity& t = entity("Thruster", {0, 0}, rider);
    t.transform().setLocalScale({c.scale, std::fabs(c.scale), 1.0f});
    box(t, {0.9f, 0.9f}, true);
    auto& catcher = t.addComponent<Catcher>();
    engine::Entity& ball = entity("Ball", {0, 4});
    body(ball);
    circle(ball, 0.35f);
    engine::Entity& heat = entity("Heat", {0, 4}, &ball);
    circle(heat, 2.2f, true);
    Probe& radius = probe(heat, "heat");

    double clock = 0.0;
    int catches = 0;
    auto frame = [&] {
        eng().frame(c.frameDt);
        clock += c.frameDt;
        if (c.turning) t.transform().setRotation(static_cast<float>(std::sin(clock * 3.0) * 20.0));
        // The carriage rides only while it holds, a unit a second, back and forth by turns, so
        // that the throws come down on the catcher.
        if (rider)
            rider->getComponent<engine::RigidBody>()->setVelocity(
                {catcher.held ? (catches % 2 ? -1.0f : 1.0f) : 0.0f, 0});
    };
    for (int throwNo = 0; throwNo < 8; ++throwNo) {
        for (int i = 0; i < 400 && !catcher.held; ++i)
            frame();
        if (!catcher.held) continue; // a throw that missed: the next one starts wherever the body fell
        ++catches;
        if (c.shift) physics().shiftOrigin({3.0f, 5.0f, 0.0f});
        // Held for a second and a half: a carriage swings the catcher well over a ball's width.
        for (int i = 0; i < static_cast<int>(1.5 / c.frameDt); ++i)
            frame();
        ASSERT_TRUE(catcher.held) << "the held body went with its catcher";
        ASSERT_FALSE(radius.triggerOthers.empty());
        EXPECT_EQ(radius.triggerOthers.back(), "+Thruster") << "catch " << catches;
        catcher.shoot({0.04f * static_cast<float>(throwNo % 3 - 1), 9.0f + static_cast<float>(throwNo % 4)});
    }
    EXPECT_GE(catches, 4);
    for (size_t i = 0; i < radius.triggerOthers.size(); ++i)
        EXPECT_EQ(radius.triggerOthers[i][0], i % 2 == 0 ? '+' : '-') << "event " << i << " alternates";
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, TriggerCatch,
    ::testing::Values(CatchCase{"Still", false, false, false, 1.0 / 60.0, 1.0f},
                      CatchCase{"ScaledAndMirrored", false, false, false, 1.0 / 60.0, -0.7f},
                      CatchCase{"Turning", true, false, false, 1.0 / 60.0, 1.0f},
                      CatchCase{"OnAMovingCarriage", true, true, false, 1.0 / 60.0, 0.8f},
                      CatchCase{"ThroughAWorldShift", false, false, true, 1.0 / 60.0, 1.0f},
                      CatchCase{"SlowFrames", true, true, true, 1.0 / 15.0, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace test
