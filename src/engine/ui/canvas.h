#pragma once
// A UI canvas: the 1080 x 1920 portrait reference scaled to the window by the largest factor that
// keeps the whole reference visible; the canvas then fills the window, so the longer side gains
// room (anchored controls move out with the edges). It takes the pointer each frame and passes
// presses, drags and releases to its controls; higher sorting orders draw above lower.

#include "core/vec.h"
#include "engine/behaviour.h"
#include "engine/ui/focus_ring.h"
#include "engine/ui/rect.h"

namespace engine {

class Reactor;

class Canvas : public Behaviour {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    int sortingOrder = 0;

    // Pixels per canvas unit for a window of w x h pixels, and the canvas's size in canvas units.
    static float scaleFor(float w, float h);
    static core::Vec2 sizeFor(float w, float h);

    // Layout for the window size the canvas last saw (540 x 960 until told).
    void setScreen(core::Vec2 pixels) { screen_ = pixels; }
    core::Vec2 screen() const { return screen_; }
    Rect rectOf(const Entity& e) const;
    // Canvas units to window pixels (y down) and back.
    core::Vec2 toPixels(core::Vec2 canvasPoint) const;
    core::Vec2 toCanvas(core::Vec2 pixel) const;

    // The control a press at this window pixel would go to, or null.
    Reactor* hitTest(core::Vec2 pixel) const;

    // Pointer handling, called by frame() with the engine's input (public for tests).
    void pointer(bool down, bool up, bool held, core::Vec2 pixel);

    // The keyboard and controller focus; it takes keys only while this canvas is on top.
    FocusRing& focus() { return focus_; }
    const FocusRing& focus() const { return focus_; }

    void frame(float dt) override;

private:
    FocusRing focus_;
    core::Vec2 screen_{540, 960};
    Ref<Reactor> pressed_;
};

} // namespace engine
