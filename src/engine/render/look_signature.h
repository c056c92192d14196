#pragma once
// A number that changes whenever what a frame would show changes: where every shown thing is, what
// it looks like, the UI's texts, colours and layout, the focus ring. A window whose picture has not
// changed need not draw it again (a paused run, a still menu), so it can sleep instead.

#include <cstdint>

namespace engine {

class Engine;

// Equal signatures mean the same picture for everything the engine draws. `width` and `height` are
// the drawable's size in pixels.
std::uint64_t lookSignature(Engine& engine, int width, int height);

} // namespace engine
