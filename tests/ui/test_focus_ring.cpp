// The focus ring: arrow keys and Enter reach the controls a finger could reach, on the canvas on top.

#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/render/frame_painter.h"
#include "engine/render/screenshot.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/focus_ring.h"
#include "engine/ui/group.h"

#include <SDL.h>
#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// A 2 x 2 grid of buttons and a slider below them, on a 540 x 960 window.
struct Grid {
    Registry registry;
    Engine engine{registry, EngineConfig{LC_CONTENT_DIR, 1}};
    Entity& root = engine.scene().createEntity("Canvas");
    Canvas& canvas = root.addComponent<Canvas>();
    Entity& screen = engine.scene().createEntity("Screen", &root);
    ControlGroup& group = screen.addComponent<ControlGroup>();
    Button& a = button("A", &screen, {-250, 400});
    Button& b = button("B", &screen, {250, 400});
    Button& c = button("C", &screen, {-250, 100});
    Button& d = button("D", &screen, {250, 100});
    Slider& volume = slider();
    FocusRing& ring = canvas.focus();
    InputState input;

    Button& button(const char* name, Entity* parent, core::Vec2 at, core::Vec2 size = {400, 150}) {
        Entity& e = engine.scene().createEntity(name, parent);
        auto& r = e.addComponent<UiRect>();
        r.anchoredPosition = at;
        r.sizeDelta = size;
        e.addComponent<Image>();
        return e.addComponent<Button>();
    }
    Slider& slider() {
        Entity& e = engine.scene().createEntity("Volume", &screen);
        auto& r = e.addComponent<UiRect>();
        r.anchoredPosition = {0, -200};
        r.sizeDelta = {900, 120};
        e.addComponent<Image>();
        return e.addComponent<Slider>();
    }
    // One frame with `key` down, then one with it up.
    void tap(const char* key) {
        input.keys.insert(key);
        ring.update(canvas, input);
        input.keys.erase(key);
        ring.update(canvas, input);
    }
    std::string focused() { return ring.focused() ? ring.focused()->entity().name() : "none"; }
};

struct Focus : ::testing::Test, Grid {};

} // namespace

TEST_F(Focus, TheFirstKeyShowsTheRingOnTheTopLeftControlAndArrowsMoveToTheNearestAhead) {
    ring.update(canvas, input); // the first frame only looks
    EXPECT_FALSE(ring.visible());
    tap("down");
    EXPECT_TRUE(ring.visible());
    EXPECT_EQ(focused(), "A");
    struct Step {
        const char* key;
        const char* lands;
    };
    for (Step s : {Step{"right", "B"}, Step{"down", "D"}, Step{"left", "C"}, Step{"up", "A"}, Step{"up", "A"},
                   Step{"down", "C"}, Step{"down", "Volume"}, Step{"tab", "A"}}) {
        tap(s.key);
        EXPECT_EQ(focused(), s.lands) << s.key;
    }
}

TEST_F(Focus, EnterPressesTheFocusedButtonOnceAndOnlyAfterTheRingShows) {
    ring.update(canvas, input);
    tap("return"); // shows the ring on A, presses nothing
    EXPECT_EQ(a.clicks(), 0);
    EXPECT_TRUE(ring.visible());
    tap("return");
    EXPECT_EQ(a.clicks(), 1);
    // Held down over several frames, Enter is one press.
    input.keys.insert("return");
    for (int i = 0; i < 5; ++i)
        ring.update(canvas, input);
    EXPECT_EQ(a.clicks(), 2);
}

TEST_F(Focus, TheHoldPressesOnlyARingThePlayerBroughtUp) {
    ring.update(canvas, input);
    tap("space"); // the hold (space, the pad's south button) with no ring: a hold, not a press
    EXPECT_EQ(a.clicks(), 0);
    EXPECT_FALSE(ring.visible());
    tap("down"); // the d-pad brings the ring up
    const std::string on = focused();
    tap("space");
    EXPECT_EQ(a.clicks() + b.clicks() + c.clicks() + d.clicks(), 1) << on;
}

TEST_F(Focus, LeftAndRightStepAFocusedSliderByATenth) {
    ring.update(canvas, input);
    tap("down");
    tap("down");
    tap("down");
    ASSERT_EQ(focused(), "Volume");
    tap("right");
    tap("right");
    EXPECT_NEAR(volume.value(), 0.2f, 1e-5f);
    tap("left");
    EXPECT_NEAR(volume.value(), 0.1f, 1e-5f);
    EXPECT_EQ(focused(), "Volume");
}

TEST_F(Focus, ControlsAFingerCannotReachAreSkipped) {
    struct Case {
        const char* what;
        std::function<void(Grid&)> change;
        std::vector<std::string> reachable;
    };
    const Case cases[] = {
        {"all shown", [](Grid&) {}, {"A", "B", "C", "D", "Volume"}},
        {"B not interactable", [](Grid& t) { t.b.interactable = false; }, {"A", "C", "D", "Volume"}},
        {"screen hidden", [](Grid& t) { t.group.hide(); }, {}},
        {"a window over the top row",
         [](Grid& t) {
             Entity& w = t.engine.scene().createEntity("Window", &t.root);
             auto& r = w.addComponent<UiRect>();
             r.anchoredPosition = {0, 400};
             r.sizeDelta = {1080, 300};
             w.addComponent<Image>();
         },
         {"C", "D", "Volume"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Grid t;
        c.change(t);
        std::vector<std::string> names;
        for (Reactor* r : FocusRing::reachable(t.canvas))
            names.push_back(r->entity().name());
        EXPECT_EQ(names, c.reachable);
    }
}

TEST_F(Focus, TheCanvasOnTopThatCatchesThePointerTakesTheKeys) {
    EXPECT_EQ(FocusRing::keyCanvas(engine), &canvas);
    // A picture drawn over everything that catches no touch lets the keys through.
    Entity& deco = engine.scene().createEntity("Decor");
    deco.addComponent<Canvas>().sortingOrder = 50;
    Entity& pic = engine.scene().createEntity("Picture", &deco);
    pic.addComponent<UiRect>();
    pic.addComponent<Image>().pointerTarget = false;
    EXPECT_EQ(FocusRing::keyCanvas(engine), &canvas);
    // A cover that catches touches (a loading screen) takes them, so nothing below is pressed blind.
    Entity& cover = engine.scene().createEntity("Cover");
    auto& coverCanvas = cover.addComponent<Canvas>();
    coverCanvas.sortingOrder = 100;
    Entity& back = engine.scene().createEntity("Back", &cover);
    auto& r = back.addComponent<UiRect>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    back.addComponent<Image>();
    EXPECT_EQ(FocusRing::keyCanvas(engine), &coverCanvas);
}

TEST_F(Focus, AKeyHeldWhenACanvasTakesTheKeysDoesNotPressInIt) {
    ring.update(canvas, input);
    tap("down");
    input.keys.insert("return");
    ring.update(canvas, input, false); // another canvas had the keys when Enter went down
    ring.update(canvas, input, true);
    EXPECT_EQ(a.clicks(), 0);
}

TEST_F(Focus, APressOfThePointerHidesTheRing) {
    ring.update(canvas, input);
    tap("down");
    ASSERT_TRUE(ring.visible());
    input.pointerDown = true;
    ring.update(canvas, input);
    EXPECT_FALSE(ring.visible());
    EXPECT_EQ(focused(), "A"); // the next arrow goes on from where the focus was
}

TEST_F(Focus, TheRingIsDrawnAroundTheFocusedControlOnlyWhileItShows) {
    // A at (-250, 400) from the centre, 400 x 150: in pixels of 540 x 960 its left edge is at x = 45
    // and its rows run from 242 to 317; the ring lies 3 to 8 pixels outside.
    auto ringPixel = [&] {
        std::string error;
        SDL_Surface* p = paintPicture(
            540, 960, [&](SDL_Renderer* r) { FramePainter(r).paint(engine, 540, 960); }, error);
        EXPECT_TRUE(p) << error;
        if (!p) return Rgba{};
        Rgba px = pixelAt(p, 40, 280);
        SDL_FreeSurface(p);
        return px;
    };
    const Rgba gold{0xff, 0xd2, 0x3f, 0xff};
    ring.update(canvas, input);
    EXPECT_NE(ringPixel(), gold);
    tap("down");
    EXPECT_EQ(ringPixel(), gold);
    input.pointerDown = true;
    ring.update(canvas, input);
    EXPECT_NE(ringPixel(), gold);
}

TEST_F(Focus, EscapePressesTheCancelControlAndAClosedScreenGivesTheFocusBackToItsOpener) {
    // A second screen over the grid's place, opened from B and closed by its Back.
    Entity& other = engine.scene().createEntity("Other", &root);
    ControlGroup& otherGroup = other.addComponent<ControlGroup>();
    Button& ok = button("Ok", &other, {0, 400});
    Button& back = button("Back", &other, {0, -400});
    back.cancel = true;
    otherGroup.hide();
    ring.update(canvas, input);
    tap("down");
    tap("right");
    ASSERT_EQ(focused(), "B");
    tap("return");
    ASSERT_EQ(b.clicks(), 1);
    // What B's press does: the grid goes, the other screen comes.
    group.hide();
    otherGroup.show();
    ring.update(canvas, input);
    EXPECT_EQ(focused(), "Ok") << "not left on a control of the closed screen";
    EXPECT_TRUE(ring.visible());
    tap("escape");
    EXPECT_EQ(back.clicks(), 1);
    EXPECT_EQ(ok.clicks(), 0);
    // What Back's press does.
    otherGroup.hide();
    group.show();
    ring.update(canvas, input);
    EXPECT_EQ(focused(), "B") << "back on the control that opened the screen";
    tap("escape"); // the grid has no cancel control: nothing is pressed
    EXPECT_EQ(b.clicks(), 1);
}
