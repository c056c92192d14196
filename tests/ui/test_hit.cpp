/*
 * Checks which control a pointer reaches on a canvas and what that control does with the press.
 * The fixture stacks a small button, inside two nested groups, over one that fills the screen; the
 * tests either ask hitTest directly or feed pointer() a press, a drag and a release in turn.
 * Pointer positions are window pixels from the top left, while control sizes are canvas units, two
 * to a pixel here.
 */
#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/group.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A full-screen button under a panel group holding a smaller button, on a 540 x 960 window.
struct HitTest : ::testing::Test {
    // Members are initialised in this order and build on those above: engine takes registry, and
    // button() creates its entities through engine.
    Registry registry;
    Engine engine{registry, EngineConfig{LC_CONTENT_DIR, 1}};
    Entity& root = engine.scene().createEntity("Canvas");
    Canvas& canvas = root.addComponent<Canvas>();
    // Created before Panel, so it is drawn below Ok. The anchors span the whole canvas, so a zero
    // size still fills it.
    Entity& back = button("Back", &root, {0, 0}, {1, 1}, {0, 0});
    Entity& panel = engine.scene().createEntity("Panel", &root);
    ControlGroup& group = panel.addComponent<ControlGroup>();
    Entity& inner = engine.scene().createEntity("Inner", &panel);
    ControlGroup& innerGroup = inner.addComponent<ControlGroup>();
    Entity& ok = button("Ok", &inner, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});

    const core::Vec2 centre{270, 480};

    Entity& button(const char* name, Entity* parent, core::Vec2 amin, core::Vec2 amax, core::Vec2 size) {
        Entity& e = engine.scene().createEntity(name, parent);
        auto& r = e.addComponent<UiRect>();
        r.anchorMin = amin;
        r.anchorMax = amax;
        r.sizeDelta = size;
        e.addComponent<Image>();
        e.addComponent<Button>();
        return e;
    }
    Reactor* at(core::Vec2 p) { return canvas.hitTest(p); }
    Reactor* okButton() { return ok.getComponent<Button>(); }
    Reactor* backButton() { return back.getComponent<Button>(); }
    // The press and the release are separate calls, as they would come in separate frames.
    void tap(core::Vec2 p) {
        canvas.pointer(true, false, true, p);
        canvas.pointer(false, true, false, p);
    }
};

} // namespace

TEST_F(HitTest, TheControlDrawnLastOnTopTakesThePress) {
    // Ok covers 200 x 100 pixels around the centre: x from 170 to 370, y from 430 to 530.
    EXPECT_EQ(at(centre), okButton());
    EXPECT_EQ(at({10, 10}), backButton()); // outside the 400 x 200 unit button
}

TEST_F(HitTest, GroupsThatHideOrStopBlockingLetThePointerThrough) {
    struct Case {
        const char* what;
        std::function<void(HitTest&)> change;
        bool reachesOk;
    };
    // Where Ok is out of reach the press must land on Back, not on nothing. Alpha alone does not
    // matter: a group at 0 still lets Ok be hit.
    const Case cases[] = {
        {"shown", [](HitTest&) {}, true},
        {"outer group hidden as a screen", [](HitTest& t) { t.group.hide(); }, false},
        {"inner group not blocking", [](HitTest& t) { t.innerGroup.blocksPointer = false; }, false},
        {"outer group see-through but blocking", [](HitTest& t) { t.group.alpha = 0.0f; }, true},
        {"inner entity hidden", [](HitTest& t) { t.inner.setActive(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so each starts by undoing the last. The fourth reaches Ok
        // only because show() turns blocksPointer on again after the third.
        group.show();
        innerGroup.show();
        inner.setActive(true);
        c.change(*this);
        EXPECT_EQ(at(centre), c.reachesOk ? okButton() : backButton());
    }
}

TEST_F(HitTest, AButtonUnderANonInteractableGroupDoesNotClick) {
    innerGroup.interactable = false;
    tap(centre);
    EXPECT_EQ(ok.getComponent<Button>()->clicks(), 0);
    EXPECT_EQ(back.getComponent<Button>()->clicks(), 0); // the press was taken, not passed down
    innerGroup.interactable = true;
    tap(centre);
    EXPECT_EQ(ok.getComponent<Button>()->clicks(), 1);
}

TEST_F(HitTest, AClickNeedsTheReleaseOverTheSameControl) {
    canvas.pointer(true, false, true, centre);
    // The release lands on Back, which never got the press, so neither button clicks.
    canvas.pointer(false, true, false, {10, 10});
    EXPECT_EQ(ok.getComponent<Button>()->clicks(), 0);
    EXPECT_EQ(back.getComponent<Button>()->clicks(), 0);
}

TEST_F(HitTest, DraggingASliderSetsItsValueFromThePointer) {
    Entity& e = engine.scene().createEntity("Volume", &root);
    auto& r = e.addComponent<UiRect>();
    // A strip along the bottom edge, 540 x 50 pixels, so y = 950 is inside it and x = 135 is 135 /
    // 540 = 0.25 of the way.
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 0};
    r.pivot = {0.5f, 0};
    r.sizeDelta = {0, 100};
    e.addComponent<Image>();
    auto& s = e.addComponent<Slider>();
    canvas.pointer(true, false, true, {135, 950});
    EXPECT_NEAR(s.value(), 0.25f, 1e-4f);
    canvas.pointer(false, false, true, {600, 950}); // past the end: held at the maximum
    EXPECT_NEAR(s.value(), 1.0f, 1e-4f);
    canvas.pointer(false, true, false, {600, 950});
}

TEST_F(HitTest, ADropdownOpensOnAPressAndPicksTheOptionPressedBelowIt) {
    Entity& e = engine.scene().createEntity("Rate", &root);
    auto& r = e.addComponent<UiRect>();
    r.anchorMin = r.anchorMax = {0.5f, 0.75f};
    r.sizeDelta = {400, 100}; // 200 x 50 pixels, centred at (270, 240)
    e.addComponent<Image>();
    auto& d = e.addComponent<Dropdown>();
    d.options = {"30", "60", "Default"};
    tap({270, 240});
    EXPECT_TRUE(d.isOpen());
    // Rows are as tall as the control, 50 pixels: the first is centred at y = 290, the second at
    // 340, which is index 1.
    tap({270, 240 + 50 * 2}); // the second row below the control
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(d.value(), 1);
    EXPECT_EQ(d.caption(), "60");
}
