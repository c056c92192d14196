// The comforts in a running climb, and a game controller reaching it through SDL's own event queue:
// tap-to-toggle holds the gadgets between taps, reduced motion eases the camera more gently and
// thins the particles, the pad's south button holds and start pauses.

#include "app/pointer_tracker.h"
#include "climb/cameracode.h"
#include "engine/effects/particle_system.h"
#include "engine/ui/canvas.h"
#include "gadgets/ballheat.h"
#include "run_fixture.h"
#include "state/comforts.h"

#include <SDL.h>

namespace {

class Comforts : public runtest::RunTest {
protected:
    gadgets::Ballheat& heat() {
        auto* h = scene().findComponent<gadgets::Ballheat>();
        if (!h) throw std::runtime_error("Volcano has no activation radius");
        return *h;
    }
    void press(bool down) {
        eng().input().advance(down, {270, 480});
        run(1);
    }
    lc::Comforts comforts_;
};

TEST_F(Comforts, TapToggleHoldsFromOneTapToTheNext) {
    struct Case {
        bool toggle;
        std::vector<bool> frames; // the pointer, frame by frame
        std::vector<bool> held;   // the gadgets held after each frame
    };
    for (const Case& c : {
             Case{false, {true, false, false, true, false}, {true, false, false, true, false}},
             Case{true, {true, false, false, true, false, false}, {true, true, true, false, false, false}},
             Case{true, {true, true, true, false, true}, {true, true, true, true, false}},
         }) {
        SCOPED_TRACE(c.toggle ? "tap to toggle" : "hold");
        comforts_.tapToggle = c.toggle;
        eng().services().provide<lc::Comforts>(comforts_);
        open();
        for (size_t i = 0; i < c.frames.size(); ++i) {
            press(c.frames[i]);
            EXPECT_EQ(heat().holding(), c.held[i]) << "frame " << i;
        }
    }
}

TEST_F(Comforts, ReducedMotionEasesTheCameraMoreGently) {
    auto lagAfter = [&](bool reduced) {
        comforts_.reducedMotion = reduced;
        eng().services().provide<lc::Comforts>(comforts_);
        open();
        auto* cam = scene().findComponent<climb::Cameracode>();
        EXPECT_NE(cam, nullptr);
        dropBallAt({0, 20, 0});
        run(10);
        return (cam->dad->transform().position() - ballEntity().transform().position()).length();
    };
    const float normal = lagAfter(false);
    const float gentle = lagAfter(true);
    EXPECT_GT(gentle, normal + 0.5f) << normal << " " << gentle;
}

TEST_F(Comforts, FewerParticlesLeaveAtALowerDensity) {
    open();
    engine::Entity& e = scene().createEntity("Sparks");
    auto& fx = e.addComponent<engine::ParticleSystem>();
    fx.maxParticles = 1000;
    for (auto [density, expected] :
         {std::pair{1.0f, 100}, std::pair{lc::Comforts::kFewerParticles, 35}, std::pair{0.0f, 0}}) {
        fx.clear();
        eng().setParticleDensity(density);
        fx.emit(100);
        EXPECT_NEAR(fx.particleCount(), expected, 1) << density;
    }
}

// A controller's press goes through SDL's queue as a real one does.
engine::InputState padFrame(app::PointerTracker& tracker, SDL_GameControllerButton button, bool down,
                            engine::InputState input) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    SDL_Event got;
    while (SDL_PollEvent(&got))
        tracker.handle(got);
    tracker.endFrame(input);
    return input;
}

TEST_F(Comforts, ThePadsSouthButtonHoldsAndStartPauses) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    open();
    app::PointerTracker tracker;
    eng().input() = padFrame(tracker, SDL_CONTROLLER_BUTTON_A, true, eng().input());
    run(1);
    EXPECT_TRUE(eng().input().hold());
    EXPECT_TRUE(heat().holding());
    eng().input() = padFrame(tracker, SDL_CONTROLLER_BUTTON_A, false, eng().input());
    run(1);
    EXPECT_FALSE(heat().holding());
    EXPECT_EQ(eng().time().timeScale(), 1.0f);
    eng().input() = padFrame(tracker, SDL_CONTROLLER_BUTTON_START, true, eng().input());
    run(1);
    EXPECT_EQ(eng().time().timeScale(), 0.0f) << "start opens the pause panel";
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

} // namespace

namespace {

// The pause button answers a finger as a button should: it shrinks while pressed, and letting go pauses.
TEST_F(Comforts, ThePauseButtonShrinksUnderTheFingerAndPausesWhenLetGo) {
    for (const char* sceneName : {"Volcano", "Survival"}) {
        SCOPED_TRACE(sceneName);
        open(sceneName);
        auto* canvas = scene().findComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        engine::Entity* button = scene().find("/Canvas/PauseButton");
        ASSERT_NE(button, nullptr);
        const core::Vec2 at = canvas->toPixels(canvas->rectOf(*button).center());
        eng().input().advance(true, at);
        run(10);
        EXPECT_LT(button->transform().localScale().x, 0.9f) << "shrinks while pressed";
        EXPECT_EQ(eng().time().timeScale(), 1.0f) << "nothing paused yet";
        eng().input().advance(false, at);
        run(1);
        EXPECT_EQ(eng().time().timeScale(), 0.0f) << "letting go opens the pause panel";
        eng().time().setTimeScale(1.0f);
    }
}

} // namespace
