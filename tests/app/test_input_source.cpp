#include "app/input_source.h"
#include "app/pointer_tracker.h"

#include <gtest/gtest.h>

using app::InputSource;

namespace {

app::InputScript script(const std::string& text) {
    std::string error;
    auto s = app::InputScript::parse(text, "test", error);
    EXPECT_TRUE(s) << error;
    return *s;
}

TEST(InputSource, AScriptPressesInCanvasUnitsAtTheScreensScaleAndHoldsOnlyItsSpace) {
    const app::InputScript s = script("2 1 1 540 960\n4 0 0\n");
    InputSource source(s);
    engine::InputState input;
    input.screen = {540, 960}; // half the canvas
    input.keys = {"escape"};
    EXPECT_DOUBLE_EQ(source.feed(1, input, 0.02), 0.02);
    EXPECT_FALSE(input.pointerHeld);
    EXPECT_TRUE(input.keys.empty());
    source.feed(2, input, 0.02);
    EXPECT_TRUE(input.pointerDown);
    EXPECT_FLOAT_EQ(input.pointer.x, 270);
    EXPECT_FLOAT_EQ(input.pointer.y, 480);
    EXPECT_EQ(input.keys, (engine::KeySet{"space"}));
    source.feed(3, input, 0.02);
    EXPECT_TRUE(input.pointerHeld);
    EXPECT_FALSE(input.pointerDown);
    source.feed(4, input, 0.02);
    EXPECT_TRUE(input.pointerUp);
    EXPECT_TRUE(input.keys.empty());
    EXPECT_FLOAT_EQ(input.pointer.x, 270); // a line without a place leaves the pointer where it was
}

TEST(InputSource, WithNobodyPlayingThePointerStaysUpAndNoKeyIsHeld) {
    InputSource nobody;
    engine::InputState input;
    input.keys = {"space"};
    input.pointerHeld = true;
    EXPECT_DOUBLE_EQ(nobody.feed(1, input, 1.0 / 60.0), 1.0 / 60.0);
    EXPECT_TRUE(input.pointerUp);
    EXPECT_TRUE(input.keys.empty());
}

TEST(InputSource, ARunFilePlaysItsRecordedInputAndFrameTimesFromTheFrameEachChangeBegins) {
    app::RunFile run;
    run.initial.pointer = true;
    run.initial.at = {10, 20};
    run.initial.screen = {720, 1280};
    run.initial.keys = {"left"};
    app::RunInput later;
    later.dt = 0.05;
    later.at = {30, 40};
    later.screen = {720, 1280};
    run.changes = {{3, later}};
    InputSource source(run);
    engine::InputState input;
    source.start(input);
    EXPECT_TRUE(input.pointerHeld);
    EXPECT_EQ(input.keys.count("left"), 1u);
    EXPECT_FLOAT_EQ(input.screen.x, 720);
    // Before its first change the run plays what it started from, at its own frame time.
    EXPECT_DOUBLE_EQ(source.feed(1, input, 0.0), 1.0 / 60.0);
    EXPECT_FALSE(input.pointerDown);
    EXPECT_FLOAT_EQ(input.pointer.x, 10);
    source.feed(2, input, 0.0);
    EXPECT_DOUBLE_EQ(source.feed(3, input, 0.0), 0.05);
    EXPECT_TRUE(input.pointerUp);
    EXPECT_FLOAT_EQ(input.pointer.y, 40);
    EXPECT_TRUE(input.keys.empty());
}

TEST(InputSource, ThePlayersDevicesGiveWhatTheWindowsEventsSaid) {
    app::PointerTracker devices;
    devices.setSizes({540, 960}, {1080, 1920});
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 200;
    devices.handle(down);
    InputSource source(devices);
    engine::InputState input;
    EXPECT_DOUBLE_EQ(source.feed(1, input, 0.03), 0.03);
    EXPECT_TRUE(input.pointerDown);
    EXPECT_FLOAT_EQ(input.pointer.x, 200);
    EXPECT_FLOAT_EQ(input.screen.y, 1920);
}

} // namespace
