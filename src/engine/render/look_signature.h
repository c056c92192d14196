#pragma once
// A number that changes whenever what a frame would show changes: where every shown thing is, what
// it looks like, the UI's texts, colours and layout, the focus ring. A window whose picture has not
// changed need not draw it again (a paused run, a still menu), so it can sleep instead.

#include <cstdint>

namespace engine {

class Engine;

// The look in two parts. The ambient part is what moves on its own for as long as a screen is up
// (particles, trails, scrolling line textures, a sprite's animation frames); the rest is everything
// else: places, tints, the UI, the focus ring, the drawable's size. A menu whose only changes are
// ambient ones may draw less often than one the player is acting on.
struct LookParts {
    std::uint64_t ambient = 0;
    std::uint64_t rest = 0;

    std::uint64_t whole() const {
        return rest ^ (ambient + 0x9e3779b97f4a7c15ull + (rest << 6) + (rest >> 2));
    }
    bool operator==(const LookParts&) const = default;
};

// Equal parts mean the same picture for everything the engine draws. `width` and `height` are the
// drawable's size in pixels.
LookParts lookParts(Engine& engine, int width, int height);
// Both parts as one number.
std::uint64_t lookSignature(Engine& engine, int width, int height);

} // namespace engine
