#pragma once
// Keyboard and controller reach for the UI. The arrow keys (the window reports the pad's d-pad under
// the same names) move a visible focus among the controls a tap could reach on the canvas that
// takes the keys; Enter (the pad's A) presses the focused control as a tap at its centre would.
// Left and right change a focused slider instead of moving; Tab steps through the controls in order.
// Escape (the pad's B) presses the screen's cancel control (its Back or Close). When a screen closes
// under the focus, the focus goes back to the control that opened it, if it can be reached again.
// A press of the pointer hides the ring until the next key.

#include "core/vec.h"
#include "engine/input.h"
#include "engine/object.h"

#include <string>
#include <vector>

namespace engine {

class Canvas;
class Engine;
class Reactor;

enum class FocusMove { Up, Down, Left, Right, Next };

class FocusRing {
public:
    // The canvas that takes the keys: of the active canvases that catch the pointer anywhere, the
    // one drawn on top (highest sorting order; the later one of equals). A canvas that covers the
    // screen without controls (the loading screen) takes them so nothing below is pressed blind.
    static Canvas* keyCanvas(Engine& engine);
    // The controls of a canvas that react and that a tap at their centre would reach, in drawing
    // order: a control hidden by its screen's group or covered by a window is left out.
    static std::vector<Reactor*> reachable(const Canvas& canvas);

    // Whether any key the ring acts on is held.
    static bool readsAny(const InputState& input);

    // Reads this frame's keys and pointer; acts on keys that went down while the canvas takes
    // them. A key already held when the canvas came up or took the keys does nothing, so the
    // Enter that opened a window does not also press its first control.
    void update(Canvas& canvas, const InputState& input, bool takesKeys = true);

    // Moves the focus; with nothing focused (or the focused control out of reach) takes the first.
    void move(const Canvas& canvas, FocusMove where);
    // Shows the ring where the focus is, or on the first control when it is out of reach.
    void show(const Canvas& canvas);
    // Presses the focused control; false when nothing reachable is focused.
    bool press(Canvas& canvas);
    // Presses the topmost reachable cancel control; false when the screen has none.
    bool cancel(Canvas& canvas);

    Reactor* focused() const;
    // The ring is drawn only after a key has been used.
    bool visible() const { return visible_ && focused() != nullptr; }
    void hide() { visible_ = false; }

private:
    bool pressAt(Canvas& canvas, Reactor* r);
    // A focus that a closing screen left out of reach goes back along the controls pressed before.
    void regain(const Canvas& canvas);

    Ref<Reactor> focused_;
    std::vector<Ref<Reactor>> pressed_;       // the controls pressed by keys, latest last
    KeySet held_; // keys held last frame, to see which went down
    bool visible_ = false;
    bool seen_ = false; // a frame has been read
};

} // namespace engine
