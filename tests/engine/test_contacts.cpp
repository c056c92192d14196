// Contacts: enter, stay and leave per collider pair, with normals from the other collider to this one.

#include "engine/entity.h"
#include "support.h"

namespace test {
namespace {

class Contacts : public EngineTest {
protected:
    void SetUp() override {
        engine::Entity& f = entity("Floor", {0, 0});
        box(f, {10, 1});
        floor_ = &probe(f, "floor");
        engine::Entity& b = entity("Ball", {0, 1.5f});
        body(b);
        circle(b, 0.5f);
        ballEntity_ = &b;
        ball_ = &probe(b, "ball");
    }
    Probe* floor_ = nullptr;
    Probe* ball_ = nullptr;
    engine::Entity* ballEntity_ = nullptr;
};

TEST_F(Contacts, ABallRestingOnAFloorHearsOneEnterThenStaysWithAnUpwardNormal) {
    run(100, 0.02);
    EXPECT_EQ(ball_->collisionEnters, 1);
    EXPECT_EQ(floor_->collisionEnters, 1);
    EXPECT_GT(ball_->collisionStays, 10);
    EXPECT_EQ(ball_->collisionStays, floor_->collisionStays);
    EXPECT_NEAR(ball_->lastNormal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ball_->lastNormal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(floor_->lastNormal.y, -1.0f, 1e-4f);
    EXPECT_EQ(ball_->collisionExits, 0);
}

TEST_F(Contacts, LiftingTheBallAwayEndsTheContactOnBothSides) {
    run(60, 0.02);
    ASSERT_EQ(ball_->collisionEnters, 1);
    ballEntity_->transform().setPosition({0, 5, 0});
    eng().frame(0.02);
    EXPECT_EQ(ball_->collisionExits, 1);
    EXPECT_EQ(floor_->collisionExits, 1);
    const int stays = ball_->collisionStays;
    run(5, 0.02);
    EXPECT_EQ(ball_->collisionStays, stays) << "no stays once apart";
}

TEST_F(Contacts, APairAtRestHearsNoStaysUntilItWakes) {
    run(150, 0.02); // landed and gone to sleep
    const int stays = ball_->collisionStays;
    run(10, 0.02);
    EXPECT_EQ(ball_->collisionStays, stays);
    ballEntity_->getComponent<engine::RigidBody>()->addImpulse({0.05f, 0});
    run(2, 0.02);
    EXPECT_EQ(ball_->collisionStays, stays + 2);
    EXPECT_EQ(ball_->collisionEnters, 1) << "waking is not a new contact";
}

TEST_F(Contacts, TheEnterNormalAlsoPointsTowardTheListener) {
    // The first contact, heard in the step the ball lands.
    struct FirstNormal : engine::Behaviour {
        core::Vec2 normal{};
        bool heard = false;
        void onCollisionEnter(const engine::Collision& c) override {
            if (!heard && !c.contacts.empty()) normal = c.contacts[0].normal;
            heard = true;
        }
    };
    auto& first = ballEntity_->addComponent<FirstNormal>();
    run(60, 0.02);
    ASSERT_TRUE(first.heard);
    EXPECT_NEAR(first.normal.y, 1.0f, 1e-4f);
}

} // namespace
} // namespace test
