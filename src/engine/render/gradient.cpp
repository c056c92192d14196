#include "engine/render/gradient.h"

#include <algorithm>

namespace engine {

namespace {

template <class Key, class Value, class Get>
Value sample(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.time - a.time;
            float f = span > 0.0f ? (t - a.time) / span : 1.0f;
            return get(a) * (1.0f - f) + get(b) * f;
        }
    }
    return get(keys.back());
}

struct Rgb {
    float r, g, b;
    Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
    Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
};

} // namespace

void Gradient::setKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas) {
    std::stable_sort(colors.begin(), colors.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphas.begin(), alphas.end(), [](auto& a, auto& b) { return a.time < b.time; });
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

core::Color Gradient::evaluate(float t) const {
    Rgb c = sample(colorKeys, t, Rgb{1, 1, 1}, [](const ColorKey& k) {
        return Rgb{k.color.r, k.color.g, k.color.b};
    });
    float a = sample(alphaKeys, t, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    return {c.r, c.g, c.b, a};
}

Gradient Gradient::solid(core::Color c) {
    Gradient g;
    g.setKeys({{c, 0.0f}}, {{c.a, 0.0f}});
    return g;
}

} // namespace engine
