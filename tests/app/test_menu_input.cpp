// What the menus need from the command line and the window: a window or screen size, and the pad's
// buttons under the keyboard's names for the focus ring.

#include "app/options.h"
#include "app/pointer_tracker.h"

#include <gtest/gtest.h>

namespace {

TEST(SizeOption, TakesWidthByHeightInPixelsAndRefusesAnythingElse) {
    struct Case {
        const char* value;
        bool ok;
        int width = 0, height = 0;
    };
    for (Case c : {Case{"540x960", true, 540, 960}, Case{"1080x2340", true, 1080, 2340},
                   Case{"768x1024", true, 768, 1024}, Case{"0x960", false}, Case{"540", false},
                   Case{"540x", false}, Case{"x960", false}, Case{"540X960", false}, Case{"9000x960", false},
                   Case{"-540x960", false}, Case{"540x960x2", false}}) {
        SCOPED_TRACE(c.value);
        std::string error;
        auto o = app::parseOptions({"--size", c.value}, error);
        ASSERT_EQ(o.has_value(), c.ok) << error;
        if (!c.ok) {
            EXPECT_NE(error.find("--size"), std::string::npos);
            continue;
        }
        EXPECT_EQ(o->width, c.width);
        EXPECT_EQ(o->height, c.height);
    }
    std::string error;
    auto plain = app::parseOptions({}, error);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->width, 540);
    EXPECT_EQ(plain->height, 960);
}

TEST(PadInput, TheDpadSouthButtonAndStartReadAsTheArrowKeysTheHoldAndPause) {
    struct Case {
        Uint8 button;
        const char* key;
    };
    for (Case c : {Case{SDL_CONTROLLER_BUTTON_DPAD_UP, "up"}, Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, "down"},
                   Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left"},
                   Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "right"}, Case{SDL_CONTROLLER_BUTTON_A, "space"},
                   Case{SDL_CONTROLLER_BUTTON_B, "escape"}, Case{SDL_CONTROLLER_BUTTON_START, "pause"}}) {
        SCOPED_TRACE(c.key);
        app::PointerTracker tracker;
        engine::InputState input;
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = c.button;
        tracker.handle(e);
        tracker.endFrame(input);
        EXPECT_TRUE(input.keyHeld(c.key));
        e.type = SDL_CONTROLLERBUTTONUP;
        tracker.handle(e);
        tracker.endFrame(input);
        EXPECT_FALSE(input.keyHeld(c.key));
    }
}

} // namespace
