#include "engine/anim/track.h"

#include "core/numeric.h"

#include <algorithm>

namespace engine {

namespace {

// The index of the last key at or before the time (0 before the first).
size_t keyAt(const std::vector<Keyframe>& keys, float time) {
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

} // namespace

AnimValue AnimTrack::sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const size_t i = keyAt(keys, time);
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    if (curve == AnimCurve::Step || property == AnimProperty::Sprite) return a.value;
    const float span = b.time - a.time;
    float f = span > 0.0f ? (time - a.time) / span : 1.0f;
    if (curve == AnimCurve::Smooth) f = core::smoothStep(f);
    AnimValue out{};
    for (size_t k = 0; k < out.size(); ++k)
        out[k] = core::lerp(a.value[k], b.value[k], f);
    return out;
}

SpriteHandle AnimTrack::sampleSprite(float time) const {
    if (keys.empty()) return nullptr;
    return keys[keyAt(keys, time)].sprite;
}

} // namespace engine
