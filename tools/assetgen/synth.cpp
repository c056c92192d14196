#include "synth.h"

#include "wav.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// A tone whose pitch slides from f0 to f1 with a quick attack and an exponential fade.
std::vector<float> blip(float seconds, float f0, float f1, float decay, float level) {
    std::vector<float> out(static_cast<size_t>(seconds * kSampleRate));
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float f = f0 + (f1 - f0) * (t / seconds);
        phase += kTau * f / kSampleRate;
        float env = std::min(1.0f, t / 0.004f) * std::exp(-t * decay);
        out[i] = level * env * (std::sin(phase) + 0.3f * std::sin(2 * phase));
    }
    return out;
}

void add(std::vector<float>& into, const std::vector<float>& s, float at) {
    size_t start = static_cast<size_t>(at * kSampleRate);
    if (into.size() < start + s.size()) into.resize(start + s.size());
    for (size_t i = 0; i < s.size(); ++i)
        into[start + i] += s[i];
}

// Filtered noise with a quick attack and an exponential fade; `bright` 0..1 opens the filter.
std::vector<float> hiss(float seconds, float decay, float level, float bright, std::uint32_t seed) {
    std::vector<float> out(static_cast<size_t>(seconds * kSampleRate));
    float low = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float white = static_cast<float>(seed >> 8) / static_cast<float>(1u << 23) - 1.0f;
        low += (white - low) * (0.05f + 0.9f * bright);
        const float t = static_cast<float>(i) / kSampleRate;
        out[i] = level * std::min(1.0f, t / 0.003f) * std::exp(-t * decay) * low;
    }
    return out;
}

// A plucked note with a soft body: for the music.
std::vector<float> pluck(float seconds, float f, float level) {
    std::vector<float> out(static_cast<size_t>(seconds * kSampleRate));
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        phase += kTau * f / kSampleRate;
        // Fades to silence by the note's end, so nothing carries over the loop's seam.
        const float tail = std::clamp((seconds - t) / 0.05f, 0.0f, 1.0f);
        const float env = std::min(1.0f, t / 0.006f) * std::exp(-t * 5.0f) * tail;
        out[i] = level * env * (std::sin(phase) + 0.35f * std::sin(2 * phase) + 0.12f * std::sin(3 * phase));
    }
    return out;
}

std::vector<float> mixed(std::vector<float> a, const std::vector<float>& b, float at) {
    add(a, b, at);
    return a;
}

} // namespace assetgen
