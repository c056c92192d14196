#include "app/pointer_tracker.h"

#include <gtest/gtest.h>

using app::PointerTracker;

namespace {

SDL_Event finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
}

struct TrackerTest : ::testing::Test {
    PointerTracker tracker;
    engine::InputState input;
    int presses = 0;
    TrackerTest() { tracker.setSizes({540, 960}, {1080, 1920}); } // a high-DPI window
    void frame(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events)
            tracker.handle(e);
        tracker.endFrame(input);
        if (input.pointerDown) ++presses;
    }
};

} // namespace

TEST_F(TrackerTest, OneTouchGivesOnePressNotTwo) {
    // SDL sends the finger and a mouse imitation of it.
    frame({finger(SDL_FINGERDOWN, 0.5f, 0.25f), mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID)});
    frame({});
    frame({finger(SDL_FINGERUP, 0.5f, 0.25f), mouse(SDL_MOUSEBUTTONUP, 270, 240, SDL_TOUCH_MOUSEID)});
    EXPECT_FALSE(input.pointerHeld);
    frame({mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID)}); // a late imitation alone
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(input.pointerHeld);
}

TEST_F(TrackerTest, TheMousePressesAndItsPositionIsInDrawablePixels) {
    frame({mouse(SDL_MOUSEBUTTONDOWN, 100, 200)});
    EXPECT_TRUE(input.pointerDown);
    EXPECT_TRUE(input.pointerHeld);
    EXPECT_FLOAT_EQ(input.pointer.x, 200.0f);
    EXPECT_FLOAT_EQ(input.pointer.y, 400.0f);
    EXPECT_FLOAT_EQ(input.screen.x, 1080.0f);
    frame({mouse(SDL_MOUSEBUTTONUP, 100, 200)});
    EXPECT_TRUE(input.pointerUp);
    EXPECT_FALSE(input.pointerHeld);
}

TEST_F(TrackerTest, ATapInsideOneFrameStillShowsAsAPress) {
    frame({mouse(SDL_MOUSEBUTTONDOWN, 10, 10), mouse(SDL_MOUSEBUTTONUP, 10, 10)});
    EXPECT_TRUE(input.pointerDown);
    frame({});
    EXPECT_TRUE(input.pointerUp);
    EXPECT_EQ(presses, 1);
}

TEST_F(TrackerTest, KeysAreHeldByLowerCaseName) {
    frame({key(SDL_KEYDOWN, SDLK_SPACE)});
    EXPECT_TRUE(input.keyHeld("space"));
    EXPECT_TRUE(input.hold());
    frame({key(SDL_KEYUP, SDLK_SPACE)});
    EXPECT_FALSE(input.keyHeld("space"));
}

TEST_F(TrackerTest, AKeyPressedAndReleasedInsideOneFrameStillShowsForThatFrame) {
    // Enter on a menu, space in a run, the pad's south button: a quick press between two frames.
    struct Row {
        SDL_Event down, up;
        const char* name;
    } rows[] = {{key(SDL_KEYDOWN, SDLK_RETURN), key(SDL_KEYUP, SDLK_RETURN), "return"},
                {key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYUP, SDLK_SPACE), "space"}};
    for (const Row& row : rows) {
        frame({row.down, row.up});
        EXPECT_TRUE(input.keyHeld(row.name)) << row.name;
        frame({});
        EXPECT_FALSE(input.keyHeld(row.name)) << row.name << " is let go the frame after";
    }
}
