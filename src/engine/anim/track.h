#pragma once
// A keyframe track: one property of one entity below an animator, as values at times in seconds.
// Between keys the value moves linearly (or along a smooth step, or holds until the next key);
// before the first key it is the first key's value, after the last the last one's.

#include "engine/resources.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

enum class AnimProperty {
    Position, // local position; two values keep z
    Scale,    // local scale; two values keep z
    Rotation, // local rotation in degrees
    Color,    // tint of a sprite renderer, image or text
    Alpha,    // opacity of a control group, sprite renderer, image or text
    Sprite,   // the picture of a sprite renderer or image (always holds until the next key)
};

enum class AnimCurve { Linear, Smooth, Step };

// Which component a colour, opacity or sprite track drives; Auto picks the first that fits.
enum class AnimTarget { Auto, SpriteRenderer, Image, Text, ControlGroup };

using AnimValue = std::array<float, 4>;

struct Keyframe {
    float time = 0.0f; // seconds from the start of the state
    AnimValue value{};
    SpriteHandle sprite; // sprite tracks only
};

struct AnimTrack {
    std::string path; // the entity below the animator's ("" is the animator's own)
    AnimProperty property = AnimProperty::Position;
    AnimTarget target = AnimTarget::Auto;
    AnimCurve curve = AnimCurve::Linear;
    int size = 3;               // how many values each key carries
    std::vector<Keyframe> keys; // sorted by time

    float length() const { return keys.empty() ? 0.0f : keys.back().time; }
    AnimValue sample(float time) const;
    SpriteHandle sampleSprite(float time) const;
};

} // namespace engine
