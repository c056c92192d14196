/*
 * Checks how anchors, pivot, offset and size delta become rectangles in canvas units, and how
 * those become window pixels. Each test sets the screen size first, since the canvas size follows
 * from it, then compares rectOf and toPixels with values worked out by hand. Units count up from
 * the bottom left, pixels down from the top left.
 */
#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct LayoutTest : ::testing::Test {
    Registry registry;
    Engine engine{registry, EngineConfig{LC_CONTENT_DIR, 1}};
    Entity& root = engine.scene().createEntity("Canvas");
    Canvas& canvas = root.addComponent<Canvas>();

    Entity& control(Anchoring r, Entity* parent = nullptr) {
        Entity& e = engine.scene().createEntity("Control", parent ? parent : &root);
        e.addComponent<UiRect>().set(r);
        return e;
    }
};

// The pivot is the badge's own top right corner, so the offset of -20 is the gap between that
// corner and the canvas corner.
Anchoring topRightBadge() {
    Anchoring r;
    r.anchorMin = r.anchorMax = {1, 1};
    r.pivot = {1, 1};
    r.anchoredPosition = {-20, -20};
    r.sizeDelta = {200, 100};
    return r;
}

} // namespace

TEST_F(LayoutTest, ThePortraitReferenceFillsAPhoneWindowExactly) {
    canvas.setScreen({540, 960});
    EXPECT_FLOAT_EQ(Canvas::scaleFor(540, 960), 0.5f);
    // On a 1080 x 1920 canvas, x = 1080 - 20 - 200 = 860 and y = 1920 - 20 - 100 = 1800.
    Rect r = canvas.rectOf(control(topRightBadge()));
    EXPECT_FLOAT_EQ(r.x, 860.0f);
    EXPECT_FLOAT_EQ(r.y, 1800.0f);
    // y + h is the top edge, 1900; flipped and halved it gives (1920 - 1900) * 0.5 = 10 pixels.
    core::Vec2 px = canvas.toPixels({r.x, r.y + r.h});
    EXPECT_FLOAT_EQ(px.x, 430.0f);
    EXPECT_FLOAT_EQ(px.y, 10.0f);
}

TEST_F(LayoutTest, AWideWindowKeepsTheReferenceHeightAndMovesEdgeAnchoredControlsOut) {
    canvas.setScreen({1920, 1080}); // scale 0.5625, canvas 3413.3 x 1920 units
    // The height sets the scale, 1080 / 1920 = 0.5625, and the width follows as 1920 / 0.5625.
    core::Vec2 size = Canvas::sizeFor(1920, 1080);
    EXPECT_NEAR(size.x, 3413.33f, 0.01f);
    EXPECT_FLOAT_EQ(size.y, 1920.0f);
    Entity& badge = control(topRightBadge());
    core::Vec2 px = canvas.toPixels({canvas.rectOf(badge).x + 200, canvas.rectOf(badge).y + 100});
    EXPECT_NEAR(px.x, 1920.0f - 20.0f * 0.5625f, 0.01f); // stays 20 units from the right edge
    EXPECT_NEAR(px.y, 20.0f * 0.5625f, 0.01f);
}

TEST_F(LayoutTest, StretchedAnchorsFollowTheParentAndTheSizeDeltaInsets) {
    canvas.setScreen({540, 960});
    Anchoring panel;
    // The anchors span 1080 x 960 units; the negative delta shrinks that to 980 x 860.
    panel.anchorMin = {0, 0};
    panel.anchorMax = {1, 0.5f};
    panel.sizeDelta = {-100, -100}; // 50 in from each side
    Entity& p = control(panel);
    Rect r = canvas.rectOf(p);
    EXPECT_FLOAT_EQ(r.x, 50.0f);
    EXPECT_FLOAT_EQ(r.y, 50.0f);
    EXPECT_FLOAT_EQ(r.w, 980.0f);
    EXPECT_FLOAT_EQ(r.h, 860.0f);
    Anchoring child; // centred 100 x 100 inside the panel, nudged up
    child.anchoredPosition = {0, 30};
    // Parent corner plus half the parent's size, less half the child's: x = 490, y = 460 with the
    // nudge.
    Rect c = canvas.rectOf(control(child, &p));
    EXPECT_FLOAT_EQ(c.x, 50.0f + 490.0f - 50.0f);
    EXPECT_FLOAT_EQ(c.y, 50.0f + 430.0f - 50.0f + 30.0f);
}
