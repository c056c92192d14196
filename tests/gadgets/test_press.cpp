// Press feedback of screen controls: the sinking content of Ondown and the shrink of Ondownscale.
#include "engine/resources.h"
#include "engine/ui/controls.h"
#include "engine/ui/rect.h"
#include "gadgets/ondown.h"
#include "gadgets/ondownscale.h"
#include "support.h"

#include <cmath>

using namespace gadgets;

namespace {
class PressTest : public test::GadgetTest {};

float expectedScale(float t) {
    const float s = t * t * (3.0f - 2.0f * t);
    return 1.0f + (0.85f - 1.0f) * std::clamp(s, 0.0f, 1.0f);
}
} // namespace

TEST_F(PressTest, OndownSinksItsContentAndSwapsThePictureWhilePressed) {
    engine::Entity& button = entity("Button", {0, 0});
    auto& image = button.addComponent<engine::Image>();
    engine::Entity& content = entity("Label", {0, 0}, &button);
    auto& rect = content.addComponent<engine::UiRect>();
    rect.anchoredPosition = {12.0f, 40.0f};
    auto& d = button.addComponent<Ondown>();
    d.pressed = engine::Resources::addSprite("test/pressed");
    d.normal = engine::Resources::addSprite("test/normal");
    run(1);

    d.OnPointerDown();
    EXPECT_EQ(image.sprite, d.pressed);
    EXPECT_EQ(rect.anchoredPosition, (core::Vec2{12.0f, 35.0f}));
    d.OnPointerUp();
    EXPECT_EQ(image.sprite, d.normal);
    EXPECT_EQ(rect.anchoredPosition, (core::Vec2{12.0f, 40.0f}));
}

TEST_F(PressTest, OndownWithoutChildOrImageStillAnswers) {
    engine::Entity& button = entity("Bare", {0, 0});
    auto& d = button.addComponent<Ondown>();
    run(1);
    d.OnPointerDown();
    d.OnPointerUp();
    EXPECT_FALSE(d.content);
}

TEST_F(PressTest, OndownscaleShrinksAlongASmoothStepAndStopsJustPastTheEnd) {
    engine::Entity& button = entity("Button", {0, 0});
    auto& d = button.addComponent<Ondownscale>();
    run(1);
    d.OnPointerDown();
    const float dt = 0.02f;
    float t = 0.0f;
    int frames = 0;
    while (d.pushed && frames < 100) {
        run(1);
        t += dt * 7.0f;
        ++frames;
        EXPECT_NEAR(button.transform().localScale().x, expectedScale(t), 1e-4f);
    }
    EXPECT_EQ(frames, 8); // 7 x 0.02 per frame passes 1 on the eighth
    EXPECT_GT(d.T, 1.0f);
    EXPECT_FLOAT_EQ(button.transform().localScale().z, 1.0f);
}

TEST_F(PressTest, OndownscaleReleasedEarlyGrowsBackFromWhereItStood) {
    engine::Entity& button = entity("Button", {0, 0});
    auto& d = button.addComponent<Ondownscale>();
    run(1);
    d.OnPointerDown();
    run(3);
    const float reached = d.T;
    d.OnPointerUp();
    run(1);
    EXPECT_NEAR(d.T, reached - 0.14f, 1e-5f);
    EXPECT_NEAR(button.transform().localScale().x, expectedScale(d.T), 1e-4f);
    run(10);
    EXPECT_FALSE(d.pushed);
    EXPECT_LT(d.T, 0.0f);
    EXPECT_NEAR(button.transform().localScale().x, 1.0f, 0.01f);
}
