#include "app/input_source.h"

#include "app/pointer_tracker.h"
#include "engine/ui/canvas.h"

namespace app {

void InputSource::start(engine::InputState& input) const {
    if (!run_) return;
    input.pointerHeld = current_.pointer;
    input.pointer = current_.at;
    input.screen = current_.screen;
    input.keys = current_.keys;
}

double InputSource::feed(long long frame, engine::InputState& input, double dt) {
    if (run_) {
        while (next_ < run_->changes.size() && run_->changes[next_].first <= frame)
            current_ = run_->changes[next_++].second;
        input.advance(current_.pointer, current_.at);
        input.keys = current_.keys;
        input.screen = current_.screen;
        return current_.dt;
    }
    if (devices_) {
        devices_->endFrame(input);
        return dt;
    }
    const InputChange in = script_ ? script_->at(frame) : InputChange{frame, false, false, {}};
    // The script's canvas units to the screen's pixels, at the canvas's own scale.
    const float k = engine::Canvas::scaleFor(input.screen.x, input.screen.y);
    input.advance(in.pointer, {in.at.x * k, in.at.y * k});
    input.keys.clear();
    if (in.space) input.keys.insert("space");
    return dt;
}

} // namespace app
